/*
 * Checks the global memory calls: blocks are reached by handle, locked to get a pointer, and read
 * as zeros wherever nothing was written. The tests cover resizing, copying, trimming, lock counts,
 * handle reuse and injected failures, and end with a long random run over many live blocks.
 * Handles and counters are shared by the whole program, so each test frees its blocks, and counts
 * are compared with a value taken beforehand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/kernel/memory_hooks.h"
#include "platform/win16.h"

namespace {

// Looks at bytes from `from` up to but not including `to`, and gives back its lock so that the
// caller's count is unchanged. An empty range counts as zero.
bool AllZero(HGLOBAL h, DWORD from, DWORD to)
{
    const char* p = static_cast<const char*>(GlobalLock(h));
    bool zero = true;
    for (DWORD i = from; i < to; i++)
        zero = zero && p[i] == 0;
    GlobalUnlock(h);
    return zero;
}

TEST(Memory, NewBlocksReadAsZeros)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(GlobalSize(h), 100u);
    EXPECT_TRUE(AllZero(h, 0, 100));
    EXPECT_EQ(GlobalFree(h), 0u);
}

TEST(Memory, GrowingKeepsTheContentAndZeroesTheAddedPart)
{
    HGLOBAL h = GlobalAlloc(GHND, 8);
    std::memset(GlobalLock(h), 'x', 8);
    GlobalUnlock(h);
    // Shrinking then growing must not bring back the bytes cut off.
    ASSERT_EQ(GlobalReAlloc(h, 4, GHND), h);
    for (DWORD size : {16u, 1000u, 100000u}) {
        ASSERT_EQ(GlobalReAlloc(h, size, GHND), h);
        // The handle stays the same when a block grows but its memory may move, so the pointer is
        // fetched again after each size.
        const char* p = static_cast<const char*>(GlobalLock(h));
        EXPECT_EQ(std::string(p, 4), "xxxx");
        GlobalUnlock(h);
        EXPECT_TRUE(AllZero(h, 4, size)) << size;
    }
    GlobalFree(h);
}

// A copied block holds the bytes copied and zeros after them, whatever the
// memory it is cut from held before.
TEST(Memory, ACopiedBlockIsTheCopyThenZeros)
{
    const char source[] = "texto de exemplo, com mais de dezasseis bytes";
    // The pairs lie around small powers of two. They include nothing copied (1, 0), a copy with no
    // room for zeros after it (5, 5), and a long tail of zeros behind all 45 characters of the
    // text (3000, 45).
    struct Case {
        DWORD bytes, count;
    } cases[] = {{1, 0}, {2, 1}, {4, 3}, {8, 7}, {9, 8}, {17, 16}, {40, 33}, {3000, 45}, {5, 5}};
    // Blocks freed first, so that the copies reuse dirty memory.
    std::vector<HGLOBAL> dirty;
    for (int i = 0; i < 50; i++) {
        HGLOBAL h = GlobalAlloc(GHND, 64);
        // Any of these bytes showing up behind a copy would mean that reused memory was not
        // cleared.
        std::memset(GlobalLock(h), 'z', 64);
        GlobalUnlock(h);
        dirty.push_back(h);
    }
    for (HGLOBAL h : dirty)
        GlobalFree(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        HGLOBAL h = GlobalAllocCopy(GHND, c.bytes, source, c.count);
        ASSERT_NE(h, 0u);
        EXPECT_EQ(GlobalSize(h), c.bytes);
        const char* p = static_cast<const char*>(GlobalLock(h));
        EXPECT_EQ(std::string(p, c.count), std::string(source, c.count));
        GlobalUnlock(h);
        EXPECT_TRUE(AllZero(h, c.count, c.bytes));
        GlobalFree(h);
    }
}

// Trimming gives back only the room to grow: the size and the bytes stay, and
// the block grows again with zeros.
TEST(Memory, TrimmingKeepsTheBlock)
{
    HGLOBAL h = GlobalAlloc(GHND, 10);
    // A thousand small steps, each of which must keep the handle, take the block from 20 to 20000
    // bytes and give it reason to hold spare room.
    for (DWORD size = 20; size <= 20000; size += 20)
        ASSERT_EQ(GlobalReAlloc(h, size, GHND), h);
    std::memset(GlobalLock(h), 'y', 20000);
    GlobalUnlock(h);
    GlobalTrim(h);
    EXPECT_EQ(GlobalSize(h), 20000u);
    const char* p = static_cast<const char*>(GlobalLock(h));
    EXPECT_EQ(std::string(p, 20000), std::string(20000, 'y'));
    GlobalUnlock(h);
    ASSERT_EQ(GlobalReAlloc(h, 20100, GHND), h);
    EXPECT_TRUE(AllZero(h, 20000, 20100));
    GlobalTrim(0);
    GlobalFree(h);
}

// A handle freed while locked and given out again names a new, unlocked block.
TEST(Memory, AFreedLockedHandleComesBackUnlocked)
{
    for (DWORD size : {4u, 5000u}) {
        HGLOBAL h = GlobalAlloc(GHND, size);
        ASSERT_NE(GlobalLock(h), nullptr);
        GlobalFree(h);
        HGLOBAL again = GlobalAlloc(GHND, size);
        ASSERT_EQ(again, h) << "the freed handle is given out first";
        EXPECT_NE(GlobalLock(again), nullptr);
        // One lock and one unlock bring the count to zero, which is reported as FALSE. A count
        // left over from the block freed while locked would make this TRUE.
        EXPECT_FALSE(GlobalUnlock(again));
        GlobalFree(again);
    }
}

TEST(Memory, HandleZeroAndFreedHandlesNameNoBlock)
{
    EXPECT_EQ(GlobalLock(0), nullptr);
    EXPECT_EQ(GlobalSize(0), 0u);
    EXPECT_EQ(GlobalReAlloc(0, 10, GHND), 0u);

    HGLOBAL h = GlobalAlloc(GHND, 10);
    GlobalFree(h);
    EXPECT_EQ(GlobalLock(h), nullptr);
    // GlobalFree returns 0 on success and the handle itself on failure, so a second free gives the
    // handle back.
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalReAlloc(h, 10, GHND), 0u);
    EXPECT_EQ(GlobalFree(0xFFFFFFF0u), 0xFFFFFFF0u);
}

TEST(Memory, LockCountsNest)
{
    HGLOBAL h = GlobalAlloc(GHND, 1);
    EXPECT_NE(GlobalLock(h), nullptr);
    EXPECT_NE(GlobalLock(h), nullptr);
    // The result says whether the block is still locked: TRUE with one lock left, FALSE at zero. A
    // further unlock stays at FALSE and does not take the count below zero.
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    GlobalFree(h);
}

TEST(Memory, MoreThanSixteenBitsOfHandlesAreDistinct)
{
    DWORD before = platform::LiveBlockCount();
    std::vector<HGLOBAL> handles;
    // 70000 is more than the 65536 values of 16 bits. Each block stores its own index, so two
    // handles leading to the same block would show up as a wrong number when read back.
    for (int i = 0; i < 70000; i++) {
        HGLOBAL h = GlobalAlloc(GHND, 4);
        ASSERT_NE(h, 0u);
        *static_cast<int*>(GlobalLock(h)) = i;
        GlobalUnlock(h);
        handles.push_back(h);
    }
    EXPECT_EQ(platform::LiveBlockCount(), before + 70000);
    for (int i = 0; i < 70000; i++) {
        ASSERT_EQ(*static_cast<int*>(GlobalLock(handles[i])), i);
        GlobalUnlock(handles[i]);
        GlobalFree(handles[i]);
    }
    EXPECT_EQ(platform::LiveBlockCount(), before);
}

TEST(Memory, TheArmedAllocationFailsOnceAndCountsGrowthToo)
{
    HGLOBAL h = GlobalAlloc(GHND, 4);
    std::memcpy(GlobalLock(h), "abc", 4);
    GlobalUnlock(h);
    DWORD live = platform::LiveBlockCount();
    DWORD calls = platform::AllocationCount();

    // Arms the second allocation from now. The first GlobalAlloc passes, and the growth from 4 to
    // 64 bytes is the one that fails.
    platform::FailAllocation(2);
    HGLOBAL first = GlobalAlloc(GHND, 4);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(GlobalReAlloc(h, 64, GHND), 0u);
    // The block whose growth failed is still there, unchanged.
    EXPECT_EQ(GlobalSize(h), 4u);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "abc");
    GlobalUnlock(h);
    HGLOBAL after = GlobalAlloc(GHND, 4);
    EXPECT_NE(after, 0u);
    // Three calls are counted, the failed growth among them, but only two of them added a live
    // block.
    EXPECT_EQ(platform::AllocationCount(), calls + 3);
    EXPECT_EQ(platform::LiveBlockCount(), live + 2);

    platform::FailAllocation(1);
    // Zero disarms the failure set just before, so the next allocation goes through.
    platform::FailAllocation(0);
    HGLOBAL disarmed = GlobalAlloc(GHND, 4);
    EXPECT_NE(disarmed, 0u);

    for (HGLOBAL b : {h, first, after, disarmed})
        GlobalFree(b);
}

}  // namespace

namespace {

// Blocks of many sizes, grown across the small sizes and beyond them, freed
// and allocated again in between: no two live blocks may share a byte, and
// every block keeps its content and reads as zeros past it.
TEST(Memory, BlocksOfManySizesNeverOverlap)
{
    struct Live {
        HGLOBAL handle;
        DWORD size;
        char fill;
    };
    std::vector<Live> live;
    // Reads every byte of every live block. A write that strayed into a neighbour shows up as the
    // wrong fill character.
    auto check = [&live] {
        for (const Live& b : live) {
            const char* p = static_cast<const char*>(GlobalLock(b.handle));
            ASSERT_NE(p, nullptr);
            for (DWORD i = 0; i < b.size; i++)
                ASSERT_EQ(p[i], b.fill) << "block " << b.handle << " byte " << i;
            GlobalUnlock(b.handle);
        }
    };
    // Expects each new byte to be zero before writing it, so memory that was reused without
    // clearing is caught here.
    auto fill = [](Live& b, DWORD from) {
        char* p = static_cast<char*>(GlobalLock(b.handle));
        for (DWORD i = from; i < b.size; i++) {
            ASSERT_EQ(p[i], 0) << "grown part not zero";
            p[i] = b.fill;
        }
        GlobalUnlock(b.handle);
    };

    unsigned seed = 7;
    // A fixed seed gives the same sequence on every run. Unsigned arithmetic wraps by definition,
    // and the shift drops the low bits, which repeat soonest in this kind of generator.
    auto next = [&seed] { return seed = seed * 1103515245 + 12345, (seed >> 8) & 0xFFFF; };
    for (int round = 0; round < 2000; round++) {
        unsigned action = next() % 4;
        if (action < 2 || live.empty()) {
            // The fill runs from 1 to 250 and is never 0, so content cannot be taken for cleared
            // memory. The size may be 0, and even then a handle is required.
            Live b{0, next() % 300, static_cast<char>(1 + next() % 250)};
            b.handle = GlobalAlloc(GHND, b.size);
            ASSERT_NE(b.handle, 0u);
            fill(b, 0);
            live.push_back(b);
        } else if (action == 2) {
            Live& b = live[next() % live.size()];
            DWORD old = b.size;
            // Growth may be 0 bytes, which must also succeed and keep the handle.
            b.size += next() % 200;
            ASSERT_EQ(GlobalReAlloc(b.handle, b.size, GHND), b.handle);
            fill(b, old);
        } else {
            size_t i = next() % live.size();
            GlobalFree(live[i].handle);
            live.erase(live.begin() + static_cast<long>(i));
        }
        // A full check reads all the live bytes, so it runs every hundredth round and once more at
        // the end.
        if (round % 100 == 0)
            check();
    }
    check();
    for (const Live& b : live)
        GlobalFree(b.handle);
}

#if defined(__SANITIZE_ADDRESS__)
// A block keeps spare room behind its size; under AddressSanitizer a use of
// it is caught like any other overrun.
TEST(MemoryDeathTest, UnderAddressSanitizerThePartPastTheSizeIsOutOfBounds)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
    // Shrinking from 64 to 10 makes byte 9 the last valid one. Byte 10 belonged to the block a
    // moment ago and must now be refused.
    ASSERT_NE(GlobalReAlloc(h, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), 0u);
    // volatile keeps the compiler from dropping the store that is meant to fail.
    volatile char* p = static_cast<char*>(GlobalLock(h));
    EXPECT_EQ(p[9], 0);
    // The store runs in a child process, so this one lives on to unlock and free the block.
    EXPECT_DEATH(p[10] = 1, "");
    GlobalUnlock(h);
    GlobalFree(h);
}
#endif

}  // namespace
