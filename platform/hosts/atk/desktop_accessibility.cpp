// The bridge to AT-SPI: ATK's toolkit hooks answered by the platform, the
// bridge started once, GLib's main context iterated inside the desktop
// host's wait, and the events of each change sent when the program goes
// idle, found by comparing the accessible trees before and after.
#include "platform/hosts/atk/desktop_accessibility.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/hosts/atk/atk_objects.h"
#include "platform/user.h"

namespace platform {
namespace {

// ---- ATK's toolkit hooks -------------------------------------------------------

AtkObject* Root()
{
    // The root handed to the bridge is the application object itself, the same one SendEvents uses
    // as parent when windows come and go.
    return ApplicationObject();
}

const gchar* ToolkitName()
{
    return "platform";
}

const gchar* ToolkitVersion()
{
    return "1.0";
}

// The bridge listens to "Toolkit:Type:signal" names; each becomes an
// emission hook on that signal of that type.
guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* event)
{
    // Splitting stops at three parts, so "Gtk:AtkObject:children-changed" gives the type AtkObject
    // and the signal children-changed. The first part is not looked at, and a name with fewer
    // parts leaves the id 0, meaning no hook was added.
    gchar** parts = g_strsplit(event, ":", 3);
    guint id = 0;
    if (g_strv_length(parts) == 3) {
        GType type = g_type_from_name(parts[1]);
        if (type != 0) {
            // A type's signals are registered when its class or interface is first initialised.
            // Taking and dropping a reference forces that, or the lookup below could find nothing
            // for a type not used yet.
            if (G_TYPE_IS_INTERFACE(type))
                g_type_default_interface_unref(g_type_default_interface_ref(type));
            else
                g_type_class_unref(g_type_class_ref(type));
            guint signal = g_signal_lookup(parts[2], type);
            if (signal != 0)
                id = static_cast<guint>(g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr));
        }
    }
    g_strfreev(parts);
    return id;
}

void RemoveGlobalEventListener(guint)
{
    // The hooks live as long as the program; the bridge removes them only
    // when it shuts down, at the program's end.
}

void InstallToolkitHooks()
{
    // This class reference is kept for good, so the hooks set below stay in place.
    AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    util->add_global_event_listener = AddGlobalEventListener;
    util->remove_global_event_listener = RemoveGlobalEventListener;
}

// Tells from the environment alone whether a bus is likely, without connecting. A non-empty
// address decides by itself, with "disabled:" meaning no. Otherwise a non-empty XDG_RUNTIME_DIR is
// enough, since the user bus usually has its socket there.
bool SessionBusAnnounced()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0')
        return std::strcmp(address, "disabled:") != 0;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0';
}

bool BridgeRefused()
{
    // Just the exact value "1" refuses; "0", "true" or an empty value leave the bridge allowed.
    const char* no = std::getenv("NO_AT_BRIDGE");
    return no != nullptr && std::strcmp(no, "1") == 0;
}

// ---- Events from two snapshots ---------------------------------------------------

void Flatten(const AccessibleNode& node, std::map<AccessibleKey, const AccessibleNode*>* out)
{
    (*out)[node.key] = &node;
    // The map holds pointers into the tree, so the vectors flattened must stay alive and
    // unmodified for as long as the map is used.
    for (const AccessibleNode& child : node.children)
        Flatten(child, out);
}

std::vector<AccessibleKey> ChildKeys(const AccessibleNode& node)
{
    std::vector<AccessibleKey> keys;
    for (const AccessibleNode& child : node.children)
        keys.push_back(child.key);
    return keys;
}

// Accepts a null object, so callers can pass the result of ExistingObject directly.
void StateChanged(AtkObject* object, AtkStateType state, bool on)
{
    if (object != nullptr)
        atk_object_notify_state_change(object, state, on);
}

}  // namespace

// The trees as the reader last knew them, and what changed since.
class AccessibilityBridge {
public:
    explicit AccessibilityBridge(int scale) : scale_(scale)
    {
        // The hooks come before the bridge starts, because its start-up asks ATK for the root and
        // adds its listeners through them. The first snapshot is also taken by then, and gives the
        // first Refresh something to compare with.
        InstallToolkitHooks();
        CurrentSnapshot().Rebuild(scale_);
        atk_bridge_adaptor_init(nullptr, nullptr);
        // The default context is borrowed from GLib without a reference, so nothing releases it
        // here.
        context_ = g_main_context_default();
    }

    ~AccessibilityBridge()
    {
        // Objects are retired while the bridge is still running; its cleanup comes last.
        RetireAllObjects();
        atk_bridge_adaptor_cleanup();
    }

    void Refresh();
    void Prepare(std::vector<pollfd>* fds, int* timeout);
    bool Dispatch(const std::vector<pollfd>& fds);

private:
    void SendEvents(const std::vector<AccessibleNode>& before);

    int scale_;
    GMainContext* context_;
    // Filled by Prepare and read again by Dispatch, which matches entries by position; it must not
    // change between the two.
    std::vector<GPollFD> gfds_;
    gint priority_ = 0;
    size_t first_ = 0;  // where GLib's descriptors start among the host's
    // True from a Prepare that acquired the context until the Dispatch that releases it.
    bool prepared_ = false;
    // The focus last reported, kept so that a Refresh sends focus events just when it differs. A
    // key whose window is 0 means no focus.
    AccessibleKey focus_{};
    HWND active_ = 0;
};

void AccessibilityBridge::Refresh()
{
    QuietAnnouncers();
    // Held by value, because Rebuild replaces the snapshot and the old nodes are needed for the
    // comparison.
    std::vector<AccessibleNode> before = CurrentSnapshot().Trees();
    CurrentSnapshot().Rebuild(scale_);
    SendEvents(before);
}

// Compares the old trees with the current snapshot and emits signals in a fixed order: changes
// within nodes, windows, activation, focus, list items, announcements. Objects of vanished nodes
// are retired last.
void AccessibilityBridge::SendEvents(const std::vector<AccessibleNode>& before)
{
    const std::vector<AccessibleNode>& after = CurrentSnapshot().Trees();
    std::map<AccessibleKey, const AccessibleNode*> was, now;
    for (const AccessibleNode& tree : before)
        Flatten(tree, &was);
    for (const AccessibleNode& tree : after)
        Flatten(tree, &now);

    // Objects whose nodes are gone, then new and changed children.
    std::vector<AccessibleKey> gone;
    // The keys are just collected here. The removal, destroy and focus events further down still
    // look these objects up, so retiring them now would lose those events.
    for (const auto& [key, object] : MadeObjects())
        if (!now.count(key))
            gone.push_back(key);
    for (const auto& [key, node] : now) {
        AtkObject* object = ExistingObject(key);
        auto old = was.find(key);
        // A node with no object yet, or one absent from the old trees, has nothing to compare; a
        // new node is told through its parent's added children.
        if (object == nullptr || old == was.end())
            continue;
        const AccessibleNode& o = *old->second;
        if (ChildKeys(o) != ChildKeys(*node)) {
            std::set<AccessibleKey> oldKeys;
            for (const AccessibleKey& k : ChildKeys(o))
                oldKeys.insert(k);
            // Removals carry the index in the old list and additions the index in the new one.
            // Going from A, B, C to A, C, D sends remove 1 for B, then add 2 for D. Removal uses
            // objects that exist already, while addition makes the child's object if needed.
            for (size_t i = 0; i < o.children.size(); ++i)
                if (!now.count(o.children[i].key))
                    if (AtkObject* child = ExistingObject(o.children[i].key))
                        g_signal_emit_by_name(object, "children-changed::remove", static_cast<guint>(i),
                                              child);
            for (size_t i = 0; i < node->children.size(); ++i)
                if (!oldKeys.count(node->children[i].key))
                    g_signal_emit_by_name(object, "children-changed::add", static_cast<guint>(i),
                                          ObjectFor(node->children[i].key));
        }
        if (o.name != node->name)
            g_object_notify(G_OBJECT(object), "accessible-name");
        // ATK keeps enabled and sensitive as two states; both follow the one flag.
        if (o.enabled != node->enabled) {
            StateChanged(object, ATK_STATE_ENABLED, node->enabled);
            StateChanged(object, ATK_STATE_SENSITIVE, node->enabled);
        }
        if (o.shown != node->shown)
            StateChanged(object, ATK_STATE_SHOWING, node->shown);
        if (o.selected != node->selected)
            StateChanged(object, ATK_STATE_SELECTED, node->selected);
        if (o.value != node->value || o.maximum != node->maximum)
            g_object_notify(G_OBJECT(object), "accessible-value");
        // The text is reported as replaced whole: all of the old removed at 0, then all of the new
        // inserted at 0. Lengths count characters, not bytes, so "café" is 4 although UTF-8 takes
        // 5 bytes.
        if (o.text != node->text && node->role == AccessibleRole::Text) {
            g_signal_emit_by_name(object, "text-remove", 0,
                                  static_cast<gint>(g_utf8_strlen(o.text.c_str(), -1)), o.text.c_str());
            g_signal_emit_by_name(object, "text-insert", 0,
                                  static_cast<gint>(g_utf8_strlen(node->text.c_str(), -1)),
                                  node->text.c_str());
        }
        if (node->role == AccessibleRole::List) {
            // The flags are compared by position, and lists of different lengths differ too:
            // adding an unselected item to a two-item list also sends selection-changed.
            std::vector<bool> a, b;
            for (const AccessibleNode& c : o.children)
                a.push_back(c.selected);
            for (const AccessibleNode& c : node->children)
                b.push_back(c.selected);
            if (a != b)
                g_signal_emit_by_name(object, "selection-changed");
        }
    }

    // Windows come and go at the application.
    AtkObject* application = ApplicationObject();
    std::set<AccessibleKey> oldWindows, newWindows;
    for (const AccessibleNode& tree : before)
        oldWindows.insert(tree.key);
    for (size_t i = 0; i < after.size(); ++i) {
        newWindows.insert(after[i].key);
        if (!oldWindows.count(after[i].key)) {
            AtkObject* window = ObjectFor(after[i].key);
            g_signal_emit_by_name(application, "children-changed::add", static_cast<guint>(i), window);
            g_signal_emit_by_name(window, "create");
        }
    }
    // The reverse of the order for a new window: the window reports its end first, then the
    // application drops it, with the index it had in the old list. A window that had no object is
    // passed over.
    for (size_t i = 0; i < before.size(); ++i)
        if (!newWindows.count(before[i].key))
            if (AtkObject* window = ExistingObject(before[i].key)) {
                g_signal_emit_by_name(window, "destroy");
                g_signal_emit_by_name(application, "children-changed::remove", static_cast<guint>(i), window);
            }

    // The active window, then the focus in it.
    HWND active = GetActiveWindow();
    if (active != active_) {
        // The old active window is sought in the old trees because it may have been destroyed
        // since; its object still exists until the end of this method.
        for (const AccessibleNode& tree : before)
            if (tree.key.window == active_)
                if (AtkObject* window = ExistingObject(tree.key)) {
                    g_signal_emit_by_name(window, "deactivate");
                    StateChanged(window, ATK_STATE_ACTIVE, false);
                }
        for (const AccessibleNode& tree : after)
            if (tree.key.window == active) {
                AtkObject* window = ObjectFor(tree.key);
                g_signal_emit_by_name(window, "activate");
                StateChanged(window, ATK_STATE_ACTIVE, true);
            }
        active_ = active;
    }
    // Each tree with a focused node overwrites the one before, so the last such tree decides. With
    // none, the key keeps window 0.
    AccessibleKey focus{};
    for (const AccessibleNode& tree : after)
        if (const AccessibleNode* focused = FocusedNode(tree))
            focus = focused->key;
    if (!(focus == focus_)) {
        StateChanged(ExistingObject(focus_), ATK_STATE_FOCUSED, false);
        if (AtkObject* object = focus.window != 0 ? ObjectFor(focus) : nullptr)
            StateChanged(object, ATK_STATE_FOCUSED, true);
        focus_ = focus;
    }
    // A focused list tells which of its items is the one.
    if (const AccessibleNode* list = focus.window != 0 ? now[focus] : nullptr) {
        if (list->role == AccessibleRole::List) {
            auto old = was.find(focus);
            for (size_t i = 0; i < list->children.size(); ++i) {
                // An item counts as selected before only if the same key was selected at the same
                // position. If B was selected at index 2 and C is there now, selected, C is
                // reported; so is the selected item of a list new to the trees.
                bool wasSelected = old != was.end() && i < old->second->children.size() &&
                                   old->second->children[i].selected &&
                                   old->second->children[i].key == list->children[i].key;
                if (list->children[i].selected && !wasSelected)
                    g_signal_emit_by_name(ObjectFor(focus), "active-descendant-changed",
                                          ObjectFor(list->children[i].key));
            }
        }
    }

    // What no event above tells.
    for (const AccessibleNode& tree : after)
        for (const AccessibleNode& old : before)
            if (old.key == tree.key) {
                std::string said = Announcement(old, tree);
                if (!said.empty())
                    Announce(tree.key.window, said);
            }

    // Nothing above needs the vanished objects any longer.
    for (const AccessibleKey& key : gone)
        RetireObject(key);
}

// First half of one turn of GLib's main context: acquire, prepare and query here, then the host
// polls, then Dispatch checks, dispatches and releases. If another thread owns the context, the
// descriptors and the timeout are left as they were.
void AccessibilityBridge::Prepare(std::vector<pollfd>* fds, int* timeout)
{
    prepared_ = g_main_context_acquire(context_);
    if (!prepared_)
        return;
    g_main_context_prepare(context_, &priority_);
    gint wait = -1;
    gfds_.resize(8);
    // The query returns how many descriptors it needs, even when they do not fit. With room for 8
    // and 11 needed, the array grows to 11 and the query runs again; once they fit, the array is
    // cut to the exact count.
    for (;;) {
        gint n =
            g_main_context_query(context_, priority_, &wait, gfds_.data(), static_cast<gint>(gfds_.size()));
        if (static_cast<size_t>(n) <= gfds_.size()) {
            gfds_.resize(static_cast<size_t>(n));
            break;
        }
        gfds_.resize(static_cast<size_t>(n));
    }
    first_ = fds->size();
    // GLib's condition bits equal those of poll on Unix, so they pass across unchanged.
    for (const GPollFD& g : gfds_)
        fds->push_back(pollfd{g.fd, static_cast<short>(g.events), 0});
    // A negative value means no limit, and the shorter wait wins: 500 against 20 gives 20, -1
    // against 20 gives 20, and a wait of -1 changes nothing.
    if (wait >= 0 && (*timeout < 0 || wait < *timeout))
        *timeout = wait;
}

// Second half of the turn. It expects the descriptors in the order Prepare left them, since
// results are found by offset from first_.
bool AccessibilityBridge::Dispatch(const std::vector<pollfd>& fds)
{
    if (!prepared_)
        return false;
    for (size_t i = 0; i < gfds_.size() && first_ + i < fds.size(); ++i)
        gfds_[i].revents = static_cast<gushort>(fds[first_ + i].revents);
    if (g_main_context_check(context_, priority_, gfds_.data(), static_cast<gint>(gfds_.size())))
        g_main_context_dispatch(context_);
    // Pairs with the acquire in Prepare, and is reached whether or not a source was ready.
    g_main_context_release(context_);
    prepared_ = false;
    return TakeHandedInput();
}

DesktopAccessibility::DesktopAccessibility(SdlHost& host) : host_(host)
{
    // When any condition fails, bridge_ stays null and the host is not told of this object. Idle,
    // Prepare and Dispatch rely on that, as they use bridge_ without a check.
    if (!host.Ready() || !SessionBusAnnounced() || BridgeRefused())
        return;
    bridge_ = std::make_unique<AccessibilityBridge>(host.Scale());
    host_.ServeWhileWaiting(this);
}

DesktopAccessibility::~DesktopAccessibility()
{
    // Runs before the members are destroyed, so the host stops calling in while the bridge still
    // exists. The host must therefore outlive this object.
    if (bridge_ != nullptr)
        host_.ServeWhileWaiting(nullptr);
}

void DesktopAccessibility::Idle()
{
    bridge_->Refresh();
}

void DesktopAccessibility::Prepare(std::vector<pollfd>* fds, int* timeout)
{
    bridge_->Prepare(fds, timeout);
}

bool DesktopAccessibility::Dispatch(const std::vector<pollfd>& fds)
{
    return bridge_->Dispatch(fds);
}

}  // namespace platform
