// Whether a Wayland compositor offers a seat (a keyboard and a pointer, or
// either). SDL's Wayland video, in the versions the program runs with,
// writes into the record of the seat while it starts, without looking
// whether there is one: on a compositor without a seat (a headless one) it
// crashes.
#pragma once

namespace platform {

// Asks the compositor that WAYLAND_DISPLAY names for its globals. True when
// it announces a wl_seat, and when it cannot be reached (SDL then says why).
bool CompositorHasSeat();

}  // namespace platform
