// The ATK objects: a GObject type per set of interfaces a node needs, every
// answer read from the snapshot by the object's key.
#include "platform/hosts/atk/atk_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/program_name.h"
#include "platform/user/input.h"
#include "platform/user/window_list.h"

namespace platform {
namespace {

// Answers ATK's calls about the program's windows from one snapshot of their node trees, which
// Rebuild replaces as a whole. An ATK object holds no node, only a key. Each call looks that key
// up in the snapshot, so an object outlives a rebuild and answers as empty or defunct once its
// node is gone. ObjectFor makes objects on demand, with a GObject type picked by the node's role,
// and holds them in a map until RetireObject. Each window may also have an announcer, an extra
// last child that carries spoken news. Clicks asked for by a reader go back to the platform as
// mouse input and are noted for the host.
struct PlatformAccessible {
    // Must stay the first field: the casts between AtkObject, GObject and this struct rely on both
    // starting at the same address.
    AtkObject parent;
    // No C++ constructor or destructor runs for this struct, since g_object_new hands out zeroed
    // memory. ObjectFor and AnnouncerFor fill the fields, and Finalize frees what needs freeing.
    AccessibleKey key;
    bool defunct;
    bool announcer;   // a window's notification, no node of the tree
    // Owned by the object and allocated with g_strdup. Null means the announcer is quiet, which is
    // not the same as an empty text.
    char* announced;  // its text
};

struct PlatformAccessibleClass {
    AtkObjectClass parent;
};

// The interfaces beside AtkComponent, as bits of a type's set.
enum Interfaces : unsigned {
    // The bits are combined into one number that keys the type map in TypeFor and ends the type's
    // name, so each interface needs a bit of its own. A button's type is "PlatformAccessible1", a
    // window's "PlatformAccessible32".
    kAction = 1,
    kText = 2,
    kSelection = 4,
    kValue = 8,
    kTable = 16,
    kWindow = 32,
};

GType PlatformAccessibleType();

// The check passes for the types TypeFor makes too, as they derive from PlatformAccessibleType.
// The application object is of another type, so it yields null here, as does a null pointer.
PlatformAccessible* Own(AtkObject* object)
{
    return G_TYPE_CHECK_INSTANCE_TYPE(object, PlatformAccessibleType())
               ? reinterpret_cast<PlatformAccessible*>(object)
               : nullptr;
}

AccessibleSnapshot gSnapshot;
// Holds one reference to each object, given up in RetireObject. Pointers handed out by ObjectFor
// are borrowed from this map.
std::map<AccessibleKey, AtkObject*> gObjects;
// Announcers are kept apart from gObjects because no node of the snapshot stands behind them. One
// reference is held for each.
std::map<HWND, AtkObject*> gAnnouncers;
bool gHandedInput = false;

// The node for an object, or null for an announcer, a defunct object, or one whose key the current
// snapshot lacks. The pointer leads into the snapshot and is good only until the next Rebuild, so
// callers must not store it.
const AccessibleNode* NodeOf(AtkObject* object)
{
    PlatformAccessible* own = Own(object);
    if (own == nullptr || own->defunct || own->announcer)
        return nullptr;
    return gSnapshot.Node(own->key);
}

// ---- AtkObject -------------------------------------------------------------

const gchar* GetName(AtkObject* object)
{
    // The announcer is handled before NodeOf, which would answer null for it. The string returned
    // belongs to the object or the snapshot, and the caller must not free it.
    PlatformAccessible* own = Own(object);
    if (own != nullptr && own->announcer)
        return own->announced != nullptr ? own->announced : "";
    const AccessibleNode* node = NodeOf(object);
    return node != nullptr ? node->name.c_str() : "";
}

AtkObject* GetParent(AtkObject* object)
{
    PlatformAccessible* own = Own(object);
    if (own == nullptr || own->defunct)
        return nullptr;
    // TreeOf finds the tree by the window in the announcer's key, so the announcer's parent is
    // that window's object.
    if (own->announcer) {
        const AccessibleNode* tree = gSnapshot.TreeOf(own->key);
        return tree != nullptr ? ObjectFor(tree->key) : nullptr;
    }
    // A missing parent key has two meanings: the node is the root of a window's tree, or the key
    // is gone from the snapshot. Looking up the node itself tells them apart, and only a root gets
    // the application as its parent.
    const AccessibleKey* parent = gSnapshot.Parent(own->key);
    if (parent == nullptr)
        return gSnapshot.Node(own->key) != nullptr ? ApplicationObject() : nullptr;
    return ObjectFor(*parent);
}

// A window's children and then its announcer.
gint GetChildCount(AtkObject* object)
{
    const AccessibleNode* node = NodeOf(object);
    if (node == nullptr)
        return 0;
    // Only roots have no parent key, so this singles out windows. A window with three children
    // reports four, the announcer being the child at index 3. RefChild and GetIndexInParent must
    // keep to the same numbering.
    bool window = gSnapshot.Parent(node->key) == nullptr;
    return static_cast<gint>(node->children.size()) + (window ? 1 : 0);
}

AtkObject* RefChild(AtkObject* object, gint i)
{
    const AccessibleNode* node = NodeOf(object);
    if (node == nullptr || i < 0)
        return nullptr;
    // ObjectFor and AnnouncerFor return borrowed pointers, while ATK expects ref_child to give the
    // caller a reference of its own. Hence the g_object_ref at the end.
    AtkObject* child = nullptr;
    if (static_cast<size_t>(i) < node->children.size())
        child = ObjectFor(node->children[static_cast<size_t>(i)].key);
    else if (static_cast<size_t>(i) == node->children.size() && gSnapshot.Parent(node->key) == nullptr)
        child = AnnouncerFor(node->key.window);
    return child != nullptr ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* object)
{
    PlatformAccessible* own = Own(object);
    if (own == nullptr || own->defunct)
        return -1;
    if (own->announcer) {
        const AccessibleNode* tree = gSnapshot.TreeOf(own->key);
        // One past the last real child, the place where RefChild hands out the announcer.
        return tree != nullptr ? static_cast<gint>(tree->children.size()) : -1;
    }
    const AccessibleKey* parent = gSnapshot.Parent(own->key);
    // A window's index is its place among the snapshot's trees, the order ApplicationChild uses.
    if (parent == nullptr) {
        const auto& trees = gSnapshot.Trees();
        for (size_t i = 0; i < trees.size(); ++i)
            if (trees[i].key == own->key)
                return static_cast<gint>(i);
        return -1;
    }
    // The parent is searched by key, as a node does not store its own place. The null test sits in
    // the loop condition, so a missing parent falls through to -1.
    const AccessibleNode* p = gSnapshot.Node(*parent);
    for (size_t i = 0; p != nullptr && i < p->children.size(); ++i)
        if (p->children[i].key == own->key)
            return static_cast<gint>(i);
    return -1;
}

// A node counts as shown only while its window is shown as well. ClickOn uses the same test, so a
// node that is not SHOWING cannot be clicked either.
bool ShownOnScreen(const AccessibleNode& node)
{
    const AccessibleNode* tree = gSnapshot.TreeOf(node.key);
    return node.shown && tree != nullptr && tree->shown;
}

// Builds a new set on each call, which the caller owns. An object that is retired, or whose key
// has left the snapshot, gets DEFUNCT and nothing else.
AtkStateSet* RefStateSet(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    PlatformAccessible* own = Own(object);
    if (own == nullptr || own->defunct) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    if (own->announcer) {
        // Announce and QuietAnnouncers send the matching SHOWING changes, so this test on the text
        // must agree with them.
        if (own->announced != nullptr) {
            atk_state_set_add_state(states, ATK_STATE_VISIBLE);
            atk_state_set_add_state(states, ATK_STATE_SHOWING);
        }
        return states;
    }
    const AccessibleNode* node = gSnapshot.Node(own->key);
    if (node == nullptr) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    if (ShownOnScreen(*node))
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    const AccessibleNode* tree = gSnapshot.TreeOf(node->key);
    // A node in a disabled window keeps ENABLED and SENSITIVE if it is enabled itself, but loses
    // FOCUSABLE. An enabled button behind a disabled window is the usual example.
    bool reachable = node->enabled && (tree == nullptr || tree->enabled || tree == node);
    if (node->enabled) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (node->focusable && reachable)
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (node->focused)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    if (node->modal)
        atk_state_set_add_state(states, ATK_STATE_MODAL);
    if (node->isDefault)
        atk_state_set_add_state(states, ATK_STATE_DEFAULT);
    switch (node->role) {
    case AccessibleRole::Window:
    case AccessibleRole::Dialog:
    case AccessibleRole::Alert:
        // The active window is asked for live and not read from the snapshot, so ACTIVE can change
        // between two rebuilds.
        if (GetActiveWindow() == node->key.window)
            atk_state_set_add_state(states, ATK_STATE_ACTIVE);
        break;
    case AccessibleRole::Text:
        atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
        atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
        break;
    case AccessibleRole::ListItem:
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        if (node->selected)
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
        break;
    case AccessibleRole::ScrollBar:
        atk_state_set_add_state(states, ATK_STATE_VERTICAL);
        break;
    default:
        break;
    }
    return states;
}

// Prepends, so the caller must go on with the returned list head. Name and value are copied with
// GLib's allocator, because the receiver frees the whole set with GLib's functions.
AtkAttributeSet* AddAttribute(AtkAttributeSet* set, const char* name, const std::string& value)
{
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(name);
    attribute->value = g_strdup(value.c_str());
    return g_slist_prepend(set, attribute);
}

AtkAttributeSet* GetAttributes(AtkObject* object)
{
    const AccessibleNode* node = NodeOf(object);
    AtkAttributeSet* set = nullptr;
    // A level of zero or less gives no attribute, and the set stays null, which is how GLib writes
    // an empty list.
    if (node != nullptr && node->level > 0)
        set = AddAttribute(set, "level", std::to_string(node->level));
    return set;
}

// A labelled text or list and its label, both ways.
AtkRelationSet* RefRelationSet(AtkObject* object)
{
    AtkRelationSet* set = atk_relation_set_new();
    const AccessibleNode* node = NodeOf(object);
    // Falls through to the empty set for a root, an announcer or a defunct object, none of which
    // has a parent node here.
    const AccessibleKey* parentKey = node != nullptr ? gSnapshot.Parent(node->key) : nullptr;
    const AccessibleNode* parent = parentKey != nullptr ? gSnapshot.Node(*parentKey) : nullptr;
    if (parent == nullptr)
        return set;
    const auto& siblings = parent->children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (!(siblings[i].key == node->key))
            continue;
        // A label is tied to a node only when it stands directly before it and its name equals the
        // node's label. A label "Name" at index 2 and a text at index 3 whose label is "Name" are
        // related. With another node between them they are not.
        bool labelled = !node->label.empty() && i > 0 && siblings[i - 1].role == AccessibleRole::Label &&
                        siblings[i - 1].name == node->label;
        // The same test seen from the label's side, so that both ends report the relation. Empty
        // names are ruled out, or a nameless label would claim any unlabelled node after it.
        bool labels = node->role == AccessibleRole::Label && i + 1 < siblings.size() &&
                      siblings[i + 1].label == node->name && !node->name.empty();
        if (labelled || labels) {
            // If both tests hold, the one for being labelled wins, and the sibling before is the
            // target.
            AtkObject* other = ObjectFor(siblings[labelled ? i - 1 : i + 1].key);
            AtkRelation* relation =
                atk_relation_new(&other, 1, labelled ? ATK_RELATION_LABELLED_BY : ATK_RELATION_LABEL_FOR);
            atk_relation_set_add(set, relation);
            // The set takes its own reference to the relation, so the one from atk_relation_new is
            // given back here.
            g_object_unref(relation);
        }
    }
    return set;
}

AtkRole GetRole(AtkObject* object)
{
    // The announcer is asked about first, since it has no node and would otherwise come out as
    // ATK_ROLE_INVALID.
    PlatformAccessible* own = Own(object);
    if (own != nullptr && own->announcer)
        return ATK_ROLE_NOTIFICATION;
    const AccessibleNode* node = NodeOf(object);
    return node != nullptr ? AtkRoleOf(*node) : ATK_ROLE_INVALID;
}

// The class of AtkObject itself, set once in ClassInit and needed by Finalize to pass the call on.
GObjectClass* gAtkObjectClass = nullptr;

// Runs when the last reference goes, which may be long after RetireObject if a reader still holds
// the object. The announcer's text is freed before the parent's finalize, because the instance
// must not be touched after that. For ordinary nodes the text is null, which g_free accepts.
void Finalize(GObject* object)
{
    PlatformAccessible* own = reinterpret_cast<PlatformAccessible*>(object);
    g_free(own->announced);
    gAtkObjectClass->finalize(object);
}

// ---- AtkComponent ----------------------------------------------------------

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    *x = *y = *width = *height = 0;
    // The extents were set to zero beforehand, so an object without a node reports an empty box
    // and not stale numbers.
    const AccessibleNode* node = NodeOf(ATK_OBJECT(component));
    if (node != nullptr)
        ExtentsOf(node->key, node->box, coords, x, y, width, height);
}

AtkObject* RefAccessibleAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType coords)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(component));
    if (node == nullptr)
        return nullptr;
    // Children are tried from last to first, so where two boxes overlap the later child is found.
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
        gint cx, cy, cw, ch;
        ExtentsOf(child->key, child->box, coords, &cx, &cy, &cw, &ch);
        // The box is half open: with x 10 and width 20, points 10 to 29 hit and 30 belongs to the
        // neighbour.
        if (x >= cx && x < cx + cw && y >= cy && y < cy + ch && child->shown) {
            AtkObject* found = ObjectFor(child->key);
            // Goes down through ATK into the child's own RefAccessibleAtPoint, which returns a
            // reference already taken. If nothing deeper is hit, the child itself is the answer
            // and needs its own reference.
            AtkObject* deeper = atk_component_ref_accessible_at_point(ATK_COMPONENT(found), x, y, coords);
            return deeper != nullptr ? deeper : ATK_OBJECT(g_object_ref(found));
        }
    }
    return nullptr;
}

void InitComponent(AtkComponentIface* iface)
{
    iface->get_extents = GetExtents;
    iface->ref_accessible_at_point = RefAccessibleAtPoint;
}

// ---- AtkAction: a button pressed as with the mouse -------------------------

// A click at the middle of the node, as the host would hand it on.
gboolean ClickOn(const AccessibleNode& node)
{
    // Refuses with FALSE when the node or its window is disabled or not shown, so a reader cannot
    // press what the mouse could not.
    const AccessibleNode* tree = gSnapshot.TreeOf(node.key);
    if (tree == nullptr || !node.enabled || !tree->enabled || !ShownOnScreen(node))
        return FALSE;
    // Node boxes are relative to the window and unscaled, so the snapshot's scale is not applied
    // here as it is in ExtentsOf. A box from 10 to 30 across and 4 to 14 down is clicked at 20, 9.
    int x = (node.box.left + node.box.right) / 2, y = (node.box.top + node.box.bottom) / 2;
    // Down and up go as a pair to the top-level window at the same point, which makes a full
    // click.
    MouseInput(tree->key.window, WM_LBUTTONDOWN, x, y);
    MouseInput(tree->key.window, WM_LBUTTONUP, x, y);
    // Tells the host that input came from a reader and not from its own event queue;
    // TakeHandedInput picks it up. TRUE means only that the click was handed over.
    NoteHandedInput();
    return TRUE;
}

gboolean DoAction(AtkAction* action, gint i)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(action));
    // Action 0 is the only one. Any other index, or an object without a node, gives FALSE.
    return i == 0 && node != nullptr ? ClickOn(*node) : FALSE;
}

gint GetActionCount(AtkAction* action)
{
    return NodeOf(ATK_OBJECT(action)) != nullptr ? 1 : 0;
}

const gchar* GetActionName(AtkAction*, gint i)
{
    return i == 0 ? "click" : nullptr;
}

void InitAction(AtkActionIface* iface)
{
    iface->do_action = DoAction;
    iface->get_n_actions = GetActionCount;
    iface->get_name = GetActionName;
    iface->get_localized_name = GetActionName;
}

// ---- AtkSelection: a list's selected item ----------------------------------

int SelectedIndex(const AccessibleNode& list)
{
    for (size_t i = 0; i < list.children.size(); ++i)
        if (list.children[i].selected)
            return static_cast<int>(i);
    return -1;
}

gint GetSelectionCount(AtkSelection* selection)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(selection));
    return node != nullptr && SelectedIndex(*node) >= 0 ? 1 : 0;
}

AtkObject* RefSelection(AtkSelection* selection, gint i)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(selection));
    int selected = node != nullptr ? SelectedIndex(*node) : -1;
    // Index i counts among the selected items and not among the children, so only 0 can be right.
    // Compare IsChildSelected, where i is a child's index.
    if (i != 0 || selected < 0)
        return nullptr;
    return ATK_OBJECT(g_object_ref(ObjectFor(node->children[static_cast<size_t>(selected)].key)));
}

gboolean IsChildSelected(AtkSelection* selection, gint i)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(selection));
    return node != nullptr && i >= 0 && static_cast<size_t>(i) < node->children.size() &&
           node->children[static_cast<size_t>(i)].selected;
}

// Selecting an item is a click on it, where it is shown.
gboolean AddSelection(AtkSelection* selection, gint i)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(selection));
    if (node == nullptr || i < 0 || static_cast<size_t>(i) >= node->children.size())
        return FALSE;
    // The result is that of the click. The selected flags in the snapshot stay as they were until
    // the next Rebuild.
    return ClickOn(node->children[static_cast<size_t>(i)]);
}

void InitSelection(AtkSelectionIface* iface)
{
    iface->get_selection_count = GetSelectionCount;
    iface->ref_selection = RefSelection;
    iface->is_child_selected = IsChildSelected;
    iface->add_selection = AddSelection;
}

// ---- AtkValue: a scroll bar's place ----------------------------------------

void GetValueAndText(AtkValue* value, gdouble* current, gchar** text)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(value));
    if (current != nullptr)
        *current = node != nullptr ? node->value : 0;
    if (text != nullptr)
        *text = node != nullptr ? g_strdup(std::to_string(node->value).c_str()) : nullptr;
}

AtkRange* GetRange(AtkValue* value)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(value));
    // The third argument is the range's description, left out here. The caller owns the range.
    return node != nullptr ? atk_range_new(node->minimum, node->maximum, nullptr) : nullptr;
}

gdouble GetIncrement(AtkValue*)
{
    return 1;
}

// Serves the three GValue getters below, which differ only in the int member they pass. With no
// node the value is still initialised, to 0, so the caller can always read and unset it.
void SetGValue(const AccessibleNode* node, int AccessibleNode::*field, GValue* out)
{
    g_value_init(out, G_TYPE_INT);
    g_value_set_int(out, node != nullptr ? node->*field : 0);
}

void GetCurrentValue(AtkValue* value, GValue* out)
{
    SetGValue(NodeOf(ATK_OBJECT(value)), &AccessibleNode::value, out);
}

void GetMinimumValue(AtkValue* value, GValue* out)
{
    SetGValue(NodeOf(ATK_OBJECT(value)), &AccessibleNode::minimum, out);
}

void GetMaximumValue(AtkValue* value, GValue* out)
{
    SetGValue(NodeOf(ATK_OBJECT(value)), &AccessibleNode::maximum, out);
}

void InitValue(AtkValueIface* iface)
{
    iface->get_value_and_text = GetValueAndText;
    iface->get_range = GetRange;
    iface->get_increment = GetIncrement;
    iface->get_current_value = GetCurrentValue;
    iface->get_minimum_value = GetMinimumValue;
    iface->get_maximum_value = GetMaximumValue;
}

// ---- AtkTable: the heads and the cells of a painted table -------------------

const AccessibleNode* CellAt(const AccessibleNode& table, int row, int column)
{
    for (const AccessibleNode& child : table.children)
        if (child.role == AccessibleRole::Cell && child.row == row && child.column == column)
            return &child;
    return nullptr;
}

AtkObject* RefAt(AtkTable* table, gint row, gint column)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(table));
    const AccessibleNode* cell = node != nullptr ? CellAt(*node, row, column) : nullptr;
    return cell != nullptr ? ATK_OBJECT(g_object_ref(ObjectFor(cell->key))) : nullptr;
}

gint GetRowCount(AtkTable* table)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(table));
    return node != nullptr ? node->rows : 0;
}

gint GetColumnCount(AtkTable* table)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(table));
    return node != nullptr ? node->columns : 0;
}

// Returns a borrowed pointer, unlike RefAt, as ATK's get_column_header gives the caller no
// reference.
AtkObject* GetColumnHeader(AtkTable* table, gint column)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(table));
    if (node == nullptr)
        return nullptr;
    for (const AccessibleNode& child : node->children)
        if (child.role == AccessibleRole::ColumnHeader && child.column == column)
            return ObjectFor(child.key);
    return nullptr;
}

const gchar* GetColumnDescription(AtkTable* table, gint column)
{
    // Looking up the head also makes its object if none was made yet. The text is the head's name,
    // owned by the snapshot.
    AtkObject* head = GetColumnHeader(table, column);
    return head != nullptr ? GetName(head) : nullptr;
}

// Cells are indexed by their place among the table's children.
gint GetIndexAt(AtkTable* table, gint row, gint column)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(table));
    if (node == nullptr)
        return -1;
    // The index counts all children, heads included. With three heads before the cells of a
    // three-column table, row 0, column 1 has index 4. GetRowAtIndex and GetColumnAtIndex take the
    // same index back through ChildAt.
    for (size_t i = 0; i < node->children.size(); ++i)
        if (node->children[i].role == AccessibleRole::Cell && node->children[i].row == row &&
            node->children[i].column == column)
            return static_cast<gint>(i);
    return -1;
}

const AccessibleNode* ChildAt(AtkTable* table, gint index)
{
    const AccessibleNode* node = NodeOf(ATK_OBJECT(table));
    if (node == nullptr || index < 0 || static_cast<size_t>(index) >= node->children.size())
        return nullptr;
    return &node->children[static_cast<size_t>(index)];
}

gint GetRowAtIndex(AtkTable* table, gint index)
{
    const AccessibleNode* child = ChildAt(table, index);
    return child != nullptr ? child->row : -1;
}

gint GetColumnAtIndex(AtkTable* table, gint index)
{
    const AccessibleNode* child = ChildAt(table, index);
    return child != nullptr ? child->column : -1;
}

void InitTable(AtkTableIface* iface)
{
    iface->ref_at = RefAt;
    iface->get_n_rows = GetRowCount;
    iface->get_n_columns = GetColumnCount;
    iface->get_column_header = GetColumnHeader;
    iface->get_column_description = GetColumnDescription;
    iface->get_index_at = GetIndexAt;
    iface->get_row_at_index = GetRowAtIndex;
    iface->get_column_at_index = GetColumnAtIndex;
}

// AtkWindow has signals but no methods to fill in. The interface must still be on the type for
// those signals to exist on a window's object.
void InitWindow(AtkWindowIface*) {}

// ---- The types --------------------------------------------------------------

void ClassInit(gpointer klass, gpointer)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_parent = GetParent;
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
    atk->get_attributes = GetAttributes;
    atk->ref_relation_set = RefRelationSet;
    atk->get_role = GetRole;
    // Here klass is the base type's class, so its parent is AtkObject's. Running this for a
    // derived type would store the base class instead, and Finalize would then call itself without
    // end.
    gAtkObjectClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = Finalize;
}

// GObject calls interface init functions with two untyped pointers. This wraps a typed one in that
// signature, so no function is called through a pointer of the wrong type.
template <typename Iface, void (*Init)(Iface*)>
void InitAs(gpointer iface, gpointer)
{
    Init(static_cast<Iface*>(iface));
}

GType PlatformAccessibleType()
{
    static GType type = 0;
    // Registered on the first call only, as GLib refuses a second type of the same name.
    // AtkComponent is added here, so every derived type has it.
    if (type == 0) {
        GTypeInfo info{};
        info.class_size = sizeof(PlatformAccessibleClass);
        info.class_init = ClassInit;
        info.instance_size = sizeof(PlatformAccessible);
        type = g_type_register_static(ATK_TYPE_OBJECT, "PlatformAccessible", &info, GTypeFlags(0));
        GInterfaceInfo component{InitAs<AtkComponentIface, InitComponent>, nullptr, nullptr};
        g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
    }
    return type;
}

// One GType per set of interfaces, made when first needed and kept for the life of the process.
// Two roles with the same set share a type: a button and a list item both get the one for kAction.
GType TypeFor(unsigned interfaces)
{
    static std::map<unsigned, GType> types;
    auto found = types.find(interfaces);
    if (found != types.end())
        return found->second;
    // No class_init is set on purpose of inheritance: the base type's entries apply. The sizes are
    // the base type's too, as nothing is added to either structure.
    GTypeInfo info{};
    info.class_size = sizeof(PlatformAccessibleClass);
    info.instance_size = sizeof(PlatformAccessible);
    std::string name = "PlatformAccessible" + std::to_string(interfaces);
    GType type = g_type_register_static(PlatformAccessibleType(), name.c_str(), &info, GTypeFlags(0));
    // Interfaces are added right after registration, before any object of the type exists, so each
    // instance has its full set from the start.
    auto add = [&](unsigned bit, GType iface, GInterfaceInitFunc init) {
        if (interfaces & bit) {
            GInterfaceInfo i{init, nullptr, nullptr};
            g_type_add_interface_static(type, iface, &i);
        }
    };
    add(kAction, ATK_TYPE_ACTION, InitAs<AtkActionIface, InitAction>);
    add(kText, ATK_TYPE_TEXT, InitAs<AtkTextIface, InitTextInterface>);
    add(kSelection, ATK_TYPE_SELECTION, InitAs<AtkSelectionIface, InitSelection>);
    add(kValue, ATK_TYPE_VALUE, InitAs<AtkValueIface, InitValue>);
    add(kTable, ATK_TYPE_TABLE, InitAs<AtkTableIface, InitTable>);
    add(kWindow, ATK_TYPE_WINDOW, InitAs<AtkWindowIface, InitWindow>);
    types[interfaces] = type;
    return type;
}

// ObjectFor fixes an object's type from this answer when it makes the object, and GObject cannot
// change it later. A role given a new interface here also needs a node that fills the fields the
// interface reads.
unsigned InterfacesOf(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window:
    case AccessibleRole::Dialog:
    case AccessibleRole::Alert:
        return kWindow;
    case AccessibleRole::Button:
        return kAction;
    case AccessibleRole::Text:
    case AccessibleRole::Label:
    case AccessibleRole::Cell:
    case AccessibleRole::ColumnHeader:
        return kText;
    case AccessibleRole::List:
        return kSelection;
    case AccessibleRole::ListItem:
        return kAction;
    case AccessibleRole::ScrollBar:
        return kValue;
    case AccessibleRole::Table:
        return kTable;
    case AccessibleRole::Picture:
        return 0;
    }
    return 0;
}

// ---- The application ----------------------------------------------------------

const gchar* ApplicationName(AtkObject*)
{
    return ProgramName();
}

gint ApplicationChildCount(AtkObject*)
{
    return static_cast<gint>(gSnapshot.Trees().size());
}

AtkObject* ApplicationChild(AtkObject*, gint i)
{
    const auto& trees = gSnapshot.Trees();
    if (i < 0 || static_cast<size_t>(i) >= trees.size())
        return nullptr;
    // ATK's ref_child passes a reference to the caller, so one is taken on the borrowed object.
    // Announcers are not counted here, as they hang below their windows.
    return ATK_OBJECT(g_object_ref(ObjectFor(trees[static_cast<size_t>(i)].key)));
}

AtkRole ApplicationRole(AtkObject*)
{
    return ATK_ROLE_APPLICATION;
}

void ApplicationClassInit(gpointer klass, gpointer)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = ApplicationName;
    atk->get_n_children = ApplicationChildCount;
    atk->ref_child = ApplicationChild;
    atk->get_role = ApplicationRole;
}

}  // namespace

// Enters a node and all below it in the lookup maps. The maps hold addresses of nodes inside
// trees_, so the trees must not move or change after this. A root gets no entry in parents_, and
// that is how the rest of the code knows a window.
void AccessibleSnapshot::Index(const AccessibleNode& node, const AccessibleKey* parent,
                               const AccessibleNode* tree)
{
    nodes_[node.key] = &node;
    treeOf_[node.key] = tree;
    if (parent != nullptr)
        parents_[node.key] = *parent;
    for (const AccessibleNode& child : node.children)
        Index(child, &node.key, tree);
}

void AccessibleSnapshot::Rebuild(int scale)
{
    scale_ = scale;
    // The maps point into the old trees, so they are cleared together with them.
    nodes_.clear();
    parents_.clear();
    treeOf_.clear();
    trees_.clear();
    for (HWND hwnd : DescribedWindows())
        trees_.push_back(DescribeWindow(hwnd));
    // Indexing waits until all trees are in place. Doing it in the loop above would leave dangling
    // addresses, since push_back may move the earlier trees when the vector grows.
    for (const AccessibleNode& tree : trees_)
        Index(tree, nullptr, &tree);
}

const AccessibleNode* AccessibleSnapshot::Node(const AccessibleKey& key) const
{
    auto found = nodes_.find(key);
    return found == nodes_.end() ? nullptr : found->second;
}

const AccessibleKey* AccessibleSnapshot::Parent(const AccessibleKey& key) const
{
    auto found = parents_.find(key);
    return found == parents_.end() ? nullptr : &found->second;
}

const AccessibleNode* AccessibleSnapshot::TreeOf(const AccessibleKey& key) const
{
    auto found = treeOf_.find(key);
    if (found != treeOf_.end())
        return found->second;
    // Reached by keys that no node has, such as an announcer's or one whose node has gone. The
    // window in the key is enough to find the tree.
    for (const AccessibleNode& tree : trees_)
        if (tree.key.window == key.window)
            return &tree;
    return nullptr;
}

AccessibleSnapshot& CurrentSnapshot()
{
    return gSnapshot;
}

AtkObject* ApplicationObject()
{
    // Made on the first call and kept until the process ends; RetireAllObjects does not touch it.
    // It is not in gObjects and has no key, so KeyOf answers null for it.
    static AtkObject* application = nullptr;
    if (application == nullptr) {
        GTypeInfo info{};
        info.class_size = sizeof(AtkObjectClass);
        info.class_init = ApplicationClassInit;
        info.instance_size = sizeof(AtkObject);
        GType type = g_type_register_static(ATK_TYPE_OBJECT, "PlatformApplication", &info, GTypeFlags(0));
        application = ATK_OBJECT(g_object_new(type, nullptr));
        atk_object_initialize(application, nullptr);
    }
    return application;
}

AtkObject* ObjectFor(const AccessibleKey& key)
{
    // An object already made is returned even if its node has left the snapshot; the snapshot is
    // consulted only to make a new one. The same key gives the same pointer until RetireObject, so
    // readers can compare objects by address.
    auto found = gObjects.find(key);
    if (found != gObjects.end())
        return found->second;
    const AccessibleNode* node = gSnapshot.Node(key);
    if (node == nullptr)
        return nullptr;
    AtkObject* object = ATK_OBJECT(g_object_new(TypeFor(InterfacesOf(node->role)), nullptr));
    PlatformAccessible* own = Own(object);
    own->key = key;
    own->defunct = false;
    own->announcer = false;
    own->announced = nullptr;
    atk_object_initialize(object, nullptr);
    object->role = AtkRoleOf(*node);
    // The map keeps the reference that g_object_new returned. Callers that pass the object on with
    // a reference must add their own.
    gObjects[key] = object;
    return object;
}

AtkObject* ExistingObject(const AccessibleKey& key)
{
    auto found = gObjects.find(key);
    return found == gObjects.end() ? nullptr : found->second;
}

const std::map<AccessibleKey, AtkObject*>& MadeObjects()
{
    return gObjects;
}

void RetireObject(const AccessibleKey& key)
{
    auto found = gObjects.find(key);
    if (found == gObjects.end())
        return;
    // The pointer is saved before the erase. From the erase on, key must not be read:
    // RetireAllObjects passes a reference to the key inside the very entry that is removed.
    AtkObject* object = found->second;
    gObjects.erase(found);
    // The flag is set before the signal, so a listener that asks for the states in its handler
    // already finds DEFUNCT. The map's reference is dropped last, as the signal still needs the
    // object.
    Own(object)->defunct = true;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}

void RetireAllObjects()
{
    // Starts again from the first entry each time, because RetireObject removes it and a kept
    // iterator would be invalid.
    while (!gObjects.empty())
        RetireObject(gObjects.begin()->first);
    for (auto& [hwnd, announcer] : gAnnouncers)
        g_object_unref(announcer);
    gAnnouncers.clear();
}

AtkObject* AnnouncerFor(HWND topLevel)
{
    auto found = gAnnouncers.find(topLevel);
    if (found != gAnnouncers.end())
        return found->second;
    // An announcer needs no interface beyond AtkComponent, hence the empty set. Its key serves to
    // name the window; it is never put into gObjects.
    AtkObject* object = ATK_OBJECT(g_object_new(TypeFor(0), nullptr));
    PlatformAccessible* own = Own(object);
    own->key = AccessibleKey{topLevel, AccessibleRole::Label, -2};
    own->defunct = false;
    own->announcer = true;
    own->announced = nullptr;
    atk_object_initialize(object, nullptr);
    object->role = ATK_ROLE_NOTIFICATION;
    gAnnouncers[topLevel] = object;
    return object;
}

// The new text is in place before any signal goes out, so a listener that reads the name gets the
// news and not the text before it. It stays until QuietAnnouncers or the next Announce for the
// same window.
void Announce(HWND topLevel, const std::string& text)
{
    AtkObject* object = AnnouncerFor(topLevel);
    PlatformAccessible* own = Own(object);
    g_free(own->announced);
    own->announced = g_strdup(text.c_str());
    g_object_notify(G_OBJECT(object), "accessible-name");
    atk_object_notify_state_change(object, ATK_STATE_SHOWING, TRUE);
    g_signal_emit_by_name(object, "announcement", text.c_str());
}

void QuietAnnouncers()
{
    for (auto& [hwnd, object] : gAnnouncers) {
        PlatformAccessible* own = Own(object);
        // Announcers that are already quiet are skipped, so SHOWING is reported as lost only once
        // for each announcement.
        if (own->announced == nullptr)
            continue;
        g_free(own->announced);
        own->announced = nullptr;
        atk_object_notify_state_change(object, ATK_STATE_SHOWING, FALSE);
    }
}

void ExtentsOf(const AccessibleKey& key, const RECT& box, AtkCoordType coords, gint* x, gint* y, gint* width,
               gint* height)
{
    const AccessibleNode* tree = gSnapshot.TreeOf(key);
    const int scale = gSnapshot.Scale();
    // A window's own box is in screen pixels, while the boxes inside it are relative to the
    // window. The two cases therefore need different origins.
    bool window = tree != nullptr && tree->key == key;
    // With a window at 100, 50, scale 2 and a node from 10 to 40 across, the screen x is (100 +
    // 10) * 2 = 220, the window x is 20 and the width is 60. The window itself in window
    // coordinates comes to (-100 + 100) * 2 = 0.
    POINT origin{0, 0};
    if (tree != nullptr && coords == ATK_XY_SCREEN && !window)
        origin = POINT{tree->box.left, tree->box.top};
    if (window && coords != ATK_XY_SCREEN)
        origin = POINT{-box.left, -box.top};
    *x = (origin.x + box.left) * scale;
    *y = (origin.y + box.top) * scale;
    *width = (box.right - box.left) * scale;
    *height = (box.bottom - box.top) * scale;
}

AtkRole AtkRoleOf(const AccessibleNode& node)
{
    switch (node.role) {
    case AccessibleRole::Window:
        return ATK_ROLE_FRAME;
    case AccessibleRole::Dialog:
        return ATK_ROLE_DIALOG;
    case AccessibleRole::Alert:
        return ATK_ROLE_ALERT;
    case AccessibleRole::Button:
        return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::Text:
        return ATK_ROLE_TEXT;
    case AccessibleRole::List:
        return ATK_ROLE_LIST;
    case AccessibleRole::ListItem:
        return ATK_ROLE_LIST_ITEM;
    case AccessibleRole::ScrollBar:
        return ATK_ROLE_SCROLL_BAR;
    case AccessibleRole::Label:
        return ATK_ROLE_LABEL;
    case AccessibleRole::Picture:
        return ATK_ROLE_IMAGE;
    case AccessibleRole::Table:
        return ATK_ROLE_TABLE;
    case AccessibleRole::ColumnHeader:
        return ATK_ROLE_TABLE_COLUMN_HEADER;
    case AccessibleRole::Cell:
        return ATK_ROLE_TABLE_CELL;
    }
    // Reached only by a value outside the listed roles. The switch has no default, so a compiler
    // can warn when a new role is left out.
    return ATK_ROLE_UNKNOWN;
}

bool TakeHandedInput()
{
    // Reads and clears in one step, so each batch of handed input is reported once. Several clicks
    // between two calls count as one.
    bool handed = gHandedInput;
    gHandedInput = false;
    return handed;
}

void NoteHandedInput()
{
    gHandedInput = true;
}

const AccessibleKey* KeyOf(AtkObject* object)
{
    PlatformAccessible* own = Own(object);
    // The pointer leads into the object and is good only while the object lives. Announcers give
    // null although they hold a key, since no node answers to it.
    return own != nullptr && !own->defunct && !own->announcer ? &own->key : nullptr;
}

}  // namespace platform
