// Answers to modal dialogs and message boxes on the headless host, given as
// input the way a user would give it.
//
// The Answer* calls queue a step on the host's script; the step runs when a
// message loop waits, and acts on the innermost modal window then running.
// The immediate calls do the same at once, for use inside a step of one's
// own. Either stops the program with a message when there is no modal window,
// or no such control in it, to answer.
#pragma once

#include "platform/hosts/headless/headless_host.h"
#include "platform/win16.h"

namespace platform {

// A mouse press and release at the centre of the control with that id.
void ClickDialogButton(int id);
// A click on the list box entry, scrolled into view first; two clicks in a
// row for a double click.
void ClickDialogListEntry(int listId, int index, bool doubleClick = false);
// A key pressed and released, with Shift held around it when asked. The
// character a letter key types follows through the message loop.
void TypeDialogKey(WORD virtualKey, bool shift = false);

void AnswerWithButton(HeadlessHost& host, int id);
void AnswerWithListEntry(HeadlessHost& host, int listId, int index, bool doubleClick = false);
void AnswerWithKey(HeadlessHost& host, WORD virtualKey, bool shift = false);

}  // namespace platform
