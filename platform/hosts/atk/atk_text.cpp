// The text interface of the texts, labels and cells: every call a reader
// makes, in characters, from the node's text and its lines.
#include <glib.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/hosts/atk/atk_objects.h"

namespace platform {
namespace {

// A node's text as characters, with the byte where each one starts.
struct Characters {
    // Points at the node's own string and does not copy it, so a Characters must not outlive the
    // snapshot's node, nor be built from a temporary.
    const std::string* utf8 = nullptr;
    std::vector<size_t> at;  // one more than there are characters

    int Count() const { return static_cast<int>(at.size()) - 1; }
    // The index must lie between 0 and Count(). Count() itself reads the string's closing zero
    // byte.
    gunichar At(int i) const { return g_utf8_get_char(utf8->c_str() + at[static_cast<size_t>(i)]); }
    gchar* Copy(int start, int end) const
    {
        // The start is clamped first and the end is then held between start and the count, so a
        // reversed or overlong range gives an empty or shortened copy and never a bad length. The
        // caller frees the result.
        start = std::clamp(start, 0, Count());
        end = std::clamp(end, start, Count());
        return g_strndup(utf8->c_str() + at[static_cast<size_t>(start)],
                         at[static_cast<size_t>(end)] - at[static_cast<size_t>(start)]);
    }
};

// For "é!" the byte offsets are 0, 2 and 3, which makes two characters. An empty text gives just
// the offset 0 and a count of 0. The text must be valid UTF-8, as g_utf8_next_char trusts the lead
// byte.
Characters Split(const std::string& text)
{
    Characters c;
    c.utf8 = &text;
    for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p))
        c.at.push_back(static_cast<size_t>(p - text.c_str()));
    // The closing offset lets Copy work out the length of the last character without a special
    // case.
    c.at.push_back(text.size());
    return c;
}

const AccessibleNode* NodeOf(AtkText* text)
{
    const AccessibleKey* key = KeyOf(ATK_OBJECT(text));
    return key != nullptr ? CurrentSnapshot().Node(*key) : nullptr;
}

std::map<AccessibleKey, int>& Carets()
{
    // Kept by key, not in the ATK object. A key without an entry reads as offset 0 in
    // GetCaretOffset.
    static std::map<AccessibleKey, int> carets;
    return carets;
}

bool IsWordCharacter(gunichar c)
{
    // Combining marks and the apostrophe count as part of a word, so "don't" is one word and an
    // accent written as a separate mark does not split one.
    return g_unichar_isalnum(c) || g_unichar_ismark(c) || c == '\'';
}

bool EndsSentence(const Characters& c, int i)
{
    gunichar ch = c.At(i);
    // A full stop ends a sentence only before a space or at the end of the text, so "3.5" stays
    // whole. A line break always ends one.
    return ch == '\n' ||
           ((ch == '.' || ch == '!' || ch == '?') && (i + 1 >= c.Count() || g_unichar_isspace(c.At(i + 1))));
}

// The starts of the units of a kind, in order, each followed by the next.
std::vector<int> UnitStarts(const AccessibleNode& node, const Characters& c, AtkTextGranularity unit)
{
    std::vector<int> starts;
    int n = c.Count();
    switch (unit) {
    case ATK_TEXT_GRANULARITY_CHAR:
        // Runs up to and including n, so the closing entry is already there and the common ending
        // below is skipped.
        for (int i = 0; i <= n; ++i)
            starts.push_back(i);
        return starts;
    case ATK_TEXT_GRANULARITY_WORD:
        for (int i = 0; i < n; ++i)
            if (IsWordCharacter(c.At(i)) && (i == 0 || !IsWordCharacter(c.At(i - 1))))
                starts.push_back(i);
        break;
    case ATK_TEXT_GRANULARITY_SENTENCE:
        starts.push_back(0);
        for (int i = 0; i < n; ++i) {
            if (!EndsSentence(c, i))
                continue;
            int next = i + 1;
            // Spaces after the stop stay with the sentence they follow. "One. Two." gives 0, 5 and
            // the closing 9.
            while (next < n && c.At(next) == ' ')
                ++next;
            if (next < n)
                starts.push_back(next);
        }
        break;
    case ATK_TEXT_GRANULARITY_LINE:
        // Without laid-out lines the line breaks in the text decide. Otherwise the lines as
        // painted are used, which include wrapped ones.
        if (node.lines.empty()) {
            starts.push_back(0);
            for (int i = 0; i + 1 < n; ++i)
                if (c.At(i) == '\n')
                    starts.push_back(i + 1);
        } else {
            for (const AccessibleLine& line : node.lines)
                starts.push_back(line.start);
        }
        break;
    case ATK_TEXT_GRANULARITY_PARAGRAPH:
        starts.push_back(0);
        // Stops short of the last character, so a line break at the very end opens no empty
        // paragraph.
        for (int i = 0; i + 1 < n; ++i)
            if (c.At(i) == '\n')
                starts.push_back(i + 1);
        break;
    }
    // Guarantees that the first unit starts at 0, for instance when a text opens with a quotation
    // mark before its first word. With the closing n, the units then cover the whole text without
    // gaps.
    if (starts.empty() || starts.front() != 0)
        starts.insert(starts.begin(), 0);
    // Equal neighbours would make an empty unit. The closing n is added after this, so an empty
    // text still gives the pair 0, 0.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    starts.push_back(n);
    return starts;
}

// The unit that holds `offset`: [start, end), the end the next unit's start.
std::pair<int, int> UnitAt(const std::vector<int>& starts, int offset)
{
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        if (offset < starts[i + 1])
            return {starts[i], starts[i + 1]};
    // An offset at the very end lies in no half-open unit and is given the last one. With 0, 4, 7
    // the offset 7 yields 4 to 7.
    if (starts.size() >= 2)
        return {starts[starts.size() - 2], starts.back()};
    return {0, 0};
}

gchar* GetText(AtkText* text, gint start, gint end)
{
    const AccessibleNode* node = NodeOf(text);
    if (node == nullptr)
        return g_strdup("");
    Characters c = Split(node->text);
    // A negative end means up to the end of the text, as ATK callers pass -1 for that.
    return c.Copy(start, end < 0 ? c.Count() : end);
}

gint GetCharacterCount(AtkText* text)
{
    const AccessibleNode* node = NodeOf(text);
    return node != nullptr ? static_cast<gint>(g_utf8_strlen(node->text.c_str(), -1)) : 0;
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset)
{
    const AccessibleNode* node = NodeOf(text);
    if (node == nullptr)
        return 0;
    Characters c = Split(node->text);
    return offset >= 0 && offset < c.Count() ? c.At(offset) : 0;
}

gchar* StringAt(AtkText* text, gint offset, AtkTextGranularity unit, gint* start, gint* end)
{
    *start = *end = 0;
    const AccessibleNode* node = NodeOf(text);
    if (node == nullptr)
        return g_strdup("");
    Characters c = Split(node->text);
    // Offsets outside the text are pulled to its nearest end, so a reader gets the first or last
    // unit and no failure.
    offset = std::clamp(offset, 0, c.Count());
    auto [from, to] = UnitAt(UnitStarts(*node, c, unit), offset);
    if (unit == ATK_TEXT_GRANULARITY_CHAR)
        to = std::min(from + 1, c.Count());
    *start = from;
    *end = to;
    return c.Copy(from, to);
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity unit, gint* start, gint* end)
{
    return StringAt(text, offset, unit, start, end);
}

// The old boundaries: the START kinds are the units; an END kind runs from
// the end of the unit before to the end of this one, ends taken as the
// starts of the spaces that follow a unit.
AtkTextGranularity UnitOf(AtkTextBoundary boundary)
{
    switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
        return ATK_TEXT_GRANULARITY_CHAR;
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END:
        return ATK_TEXT_GRANULARITY_WORD;
    case ATK_TEXT_BOUNDARY_SENTENCE_START:
    case ATK_TEXT_BOUNDARY_SENTENCE_END:
        return ATK_TEXT_GRANULARITY_SENTENCE;
    // Takes in both line kinds; IsEndBoundary then tells LINE_END from LINE_START.
    default:
        return ATK_TEXT_GRANULARITY_LINE;
    }
}

bool IsEndBoundary(AtkTextBoundary boundary)
{
    return boundary == ATK_TEXT_BOUNDARY_WORD_END || boundary == ATK_TEXT_BOUNDARY_SENTENCE_END ||
           boundary == ATK_TEXT_BOUNDARY_LINE_END;
}

// Moves each start of a unit back over the spaces before it, which makes it
// the end of the unit before.
std::vector<int> AsEnds(const Characters& c, std::vector<int> starts)
{
    // The first and last entries stay put, so the units still cover the whole text. For "Hi, you"
    // the starts 0, 4, 7 become 0, 3, 7: the units are "Hi," and " you".
    for (size_t i = 1; i + 1 < starts.size(); ++i) {
        int at = starts[i];
        // Stops one past the entry before, which has already been moved itself, so no unit shrinks
        // to nothing.
        while (at > starts[i - 1] + 1 && g_unichar_isspace(c.At(at - 1)))
            --at;
        starts[i] = at;
    }
    return starts;
}

// The unit `step` units from the one at `offset` (-1 before, 0 at, 1 after).
gchar* TextAround(AtkText* text, gint offset, AtkTextBoundary boundary, int step, gint* start, gint* end)
{
    *start = *end = 0;
    const AccessibleNode* node = NodeOf(text);
    if (node == nullptr)
        return g_strdup("");
    Characters c = Split(node->text);
    AtkTextGranularity unit = UnitOf(boundary);
    std::vector<int> starts = UnitStarts(*node, c, unit);
    if (IsEndBoundary(boundary))
        starts = AsEnds(c, starts);
    offset = std::clamp(offset, 0, c.Count());
    size_t i = 0;
    // Stops at the last unit at the latest, so an offset at the end of the text belongs to that
    // one, as in UnitAt.
    while (i + 2 < starts.size() && offset >= starts[i + 1])
        ++i;
    // Signed, because a step of -1 from the first unit must come out below zero and not wrap
    // round. Past either end the answer is an empty string with the range 0, 0.
    long target = static_cast<long>(i) + step;
    if (target < 0 || static_cast<size_t>(target) + 1 >= starts.size())
        return g_strdup("");
    int from = starts[static_cast<size_t>(target)], to = starts[static_cast<size_t>(target) + 1];
    if (unit == ATK_TEXT_GRANULARITY_CHAR)
        to = std::min(from + 1, c.Count());
    *start = from;
    *end = to;
    return c.Copy(from, to);
}

gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextAround(text, offset, boundary, 0, start, end);
}

gchar* GetTextBeforeOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextAround(text, offset, boundary, -1, start, end);
}

gchar* GetTextAfterOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextAround(text, offset, boundary, 1, start, end);
}

gint GetCaretOffset(AtkText* text)
{
    const AccessibleKey* key = KeyOf(ATK_OBJECT(text));
    if (key == nullptr)
        return -1;
    auto found = Carets().find(*key);
    return found == Carets().end() ? 0 : found->second;
}

// A reader's own place in the text (the panes have no caret of their own).
gboolean SetCaretOffset(AtkText* text, gint offset)
{
    const AccessibleKey* key = KeyOf(ATK_OBJECT(text));
    if (key == nullptr)
        return FALSE;
    // The count itself is allowed: it is the place after the last character.
    offset = std::clamp(offset, 0, GetCharacterCount(text));
    // Stored before the signal, so a listener that asks for the caret in its handler gets the new
    // offset.
    Carets()[*key] = offset;
    g_signal_emit_by_name(text, "text-caret-moved", offset);
    return TRUE;
}

AtkAttributeSet* GetRunAttributes(AtkText* text, gint, gint* start, gint* end)
{
    *start = 0;
    *end = GetCharacterCount(text);
    return nullptr;
}

AtkAttributeSet* GetDefaultAttributes(AtkText*)
{
    return nullptr;
}

// Where a character is: on its line while the line is shown, else nowhere.
void GetCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height,
                         AtkCoordType coords)
{
    *x = *y = *width = *height = 0;
    const AccessibleNode* node = NodeOf(text);
    if (node == nullptr)
        return;
    for (const AccessibleLine& line : node->lines) {
        // An empty line is treated as one character long, so that the offset at its start can
        // still find it.
        if (!line.shown || offset < line.start || offset >= line.start + std::max(1, line.length))
            continue;
        // Edge i and edge i + 1 bound character i, so n edges describe n - 1 characters. An offset
        // beyond them, such as that of a closing line break, uses the last character's box. With
        // edges 0, 8, 15 on a line starting at 10, offset 11 spans 8 to 15. The size is cast to
        // int first, so that too few edges give a negative index and not a huge one.
        int i = std::min(offset - line.start, static_cast<int>(line.edges.size()) - 2);
        if (i < 0)
            return;
        RECT box{line.edges[static_cast<size_t>(i)], line.top, line.edges[static_cast<size_t>(i) + 1],
                 line.bottom};
        ExtentsOf(node->key, box, coords, x, y, width, height);
        return;
    }
}

gint GetOffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    const AccessibleNode* node = NodeOf(text);
    if (node == nullptr)
        return -1;
    for (const AccessibleLine& line : node->lines) {
        if (!line.shown)
            continue;
        for (size_t i = 0; i + 1 < line.edges.size(); ++i) {
            gint cx, cy, cw, ch;
            RECT box{line.edges[i], line.top, line.edges[i + 1], line.bottom};
            // Each box goes through the same conversion as in GetCharacterExtents, so a point
            // inside a box reported there leads back to its character.
            ExtentsOf(node->key, box, coords, &cx, &cy, &cw, &ch);
            if (x >= cx && x < cx + cw && y >= cy && y < cy + ch)
                return line.start + static_cast<gint>(i);
        }
    }
    return -1;
}

void GetRangeExtents(AtkText* text, gint start, gint end, AtkCoordType coords, AtkTextRectangle* rect)
{
    rect->x = rect->y = rect->width = rect->height = 0;
    bool any = false;
    gint left = 0, top = 0, right = 0, bottom = 0;
    for (gint i = start; i < end; ++i) {
        gint x, y, w, h;
        GetCharacterExtents(text, i, &x, &y, &w, &h, coords);
        // A character that is not shown has an empty box at 0, 0. Counting it would stretch the
        // result to the origin.
        if (w == 0 && h == 0)
            continue;
        // The first shown character sets the box and later ones widen it. Starting from the zeros
        // above would always include the origin.
        if (!any) {
            left = x, top = y, right = x + w, bottom = y + h;
            any = true;
        } else {
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x + w), bottom = std::max(bottom, y + h);
        }
    }
    if (any) {
        rect->x = left;
        rect->y = top;
        rect->width = right - left;
        rect->height = bottom - top;
    }
}

AtkTextRange** GetBoundedRanges(AtkText*, AtkTextRectangle*, AtkCoordType, AtkTextClipType, AtkTextClipType)
{
    // Holds only the closing null, so the caller gets an empty list that it can walk and free, and
    // not a null pointer.
    return static_cast<AtkTextRange**>(g_malloc0(sizeof(AtkTextRange*)));
}

// Nothing of these texts can be selected.
gint GetSelectionCount(AtkText*)
{
    return 0;
}

gchar* GetSelection(AtkText*, gint, gint* start, gint* end)
{
    *start = *end = 0;
    return nullptr;
}

gboolean NoSelection(AtkText*, gint, gint)
{
    return FALSE;
}

gboolean NoSelectionOf(AtkText*, gint)
{
    return FALSE;
}

gboolean NoSelectionSet(AtkText*, gint, gint, gint)
{
    return FALSE;
}

}  // namespace

// Called through InitAs when GObject sets up the class of a type that TypeFor gave the kText bit.
// The entries are shared by all objects of that type, so each function finds its node from the
// object passed in.
void InitTextInterface(AtkTextIface* iface)
{
    iface->get_text = GetText;
    iface->get_text_after_offset = GetTextAfterOffset;
    iface->get_text_at_offset = GetTextAtOffset;
    iface->get_text_before_offset = GetTextBeforeOffset;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_character_count = GetCharacterCount;
    iface->get_caret_offset = GetCaretOffset;
    iface->set_caret_offset = SetCaretOffset;
    iface->get_run_attributes = GetRunAttributes;
    iface->get_default_attributes = GetDefaultAttributes;
    iface->get_character_extents = GetCharacterExtents;
    iface->get_offset_at_point = GetOffsetAtPoint;
    iface->get_range_extents = GetRangeExtents;
    iface->get_bounded_ranges = GetBoundedRanges;
    iface->get_n_selections = GetSelectionCount;
    iface->get_selection = GetSelection;
    iface->add_selection = NoSelection;
    iface->remove_selection = NoSelectionOf;
    iface->set_selection = NoSelectionSet;
}

}  // namespace platform
