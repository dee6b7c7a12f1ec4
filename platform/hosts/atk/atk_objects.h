// The ATK objects of the accessible tree: one GObject per node, made when a
// reader first asks for it and kept while its node lives.
#pragma once

#include <atk/atk.h>

#include <map>
#include <string>
#include <vector>

#include "platform/accessibility/accessible_tree.h"

namespace platform {

// What every object answers from: the trees of the shown windows as they
// were when the program last went idle.
class AccessibleSnapshot {
public:
    // The trees of the live windows, rebuilt.
    void Rebuild(int scale);

    const std::vector<AccessibleNode>& Trees() const { return trees_; }
    const AccessibleNode* Node(const AccessibleKey& key) const;
    // The node's parent key; the key of a window's tree has none (it is the application's child).
    const AccessibleKey* Parent(const AccessibleKey& key) const;
    // The top-level window's tree a node is in, or null.
    const AccessibleNode* TreeOf(const AccessibleKey& key) const;
    int Scale() const { return scale_; }

private:
    void Index(const AccessibleNode& node, const AccessibleKey* parent, const AccessibleNode* tree);

    std::vector<AccessibleNode> trees_;
    std::map<AccessibleKey, const AccessibleNode*> nodes_;
    std::map<AccessibleKey, AccessibleKey> parents_;
    std::map<AccessibleKey, const AccessibleNode*> treeOf_;
    int scale_ = 1;
};

// The snapshot the objects read.
AccessibleSnapshot& CurrentSnapshot();

// The application object, parent of every window's.
AtkObject* ApplicationObject();
// The object of a node, made when first asked for; null when no node of
// the snapshot has the key.
AtkObject* ObjectFor(const AccessibleKey& key);
// The object of a node only if one was made.
AtkObject* ExistingObject(const AccessibleKey& key);
// The objects made, by key.
const std::map<AccessibleKey, AtkObject*>& MadeObjects();
// An object whose node is gone: it answers as defunct and is let go.
void RetireObject(const AccessibleKey& key);
// Every object let go, for the end of the program.
void RetireAllObjects();

// A window's announcer: a notification shown for a moment with what is to be said.
AtkObject* AnnouncerFor(HWND topLevel);
void Announce(HWND topLevel, const std::string& text);
// The announcer hidden again once its news has been given.
void QuietAnnouncers();

// Where a node is, in screen or window pixels as ATK asks.
void ExtentsOf(const AccessibleKey& key, const RECT& box, AtkCoordType coords, gint* x, gint* y, gint* width,
               gint* height);

// The ATK role of a node.
AtkRole AtkRoleOf(const AccessibleNode& node);

// Input the objects handed to the platform since last asked (a reader's
// click on a button), which ends the host's wait.
bool TakeHandedInput();
void NoteHandedInput();

// The text interface, in atk_text.cpp.
void InitTextInterface(AtkTextIface* iface);
// The key of an object of ours.
const AccessibleKey* KeyOf(AtkObject* object);

}  // namespace platform
