// QUILVAR_ASAN is defined in builds under AddressSanitizer, whichever
// compiler made them.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QUILVAR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILVAR_ASAN 1
#endif
#endif
