#include "utils/heap_policy.h"

#include <QTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>

namespace {
// Where the blocks are kept while they live: a compiler may drop a block nobody looks at.
void *volatile kept = nullptr;
} // namespace

// Large blocks stay in mappings of their own, also after a larger one has come and gone.
class TestHeapPolicy : public QObject
{
    Q_OBJECT

private slots:
    void largeBlockIsMappedAfterALargerOneWasFreed();
};

void TestHeapPolicy::largeBlockIsMappedAfterALargerOneWasFreed()
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    QSKIP("only the C library's own allocator has the bound");
#else
    HeapPolicy::keepLargeBlocksApart();
    // Left to itself the library would raise its bound to this block's size when it is freed,
    // and the next one would come from among the small blocks.
    kept = std::malloc(8 * 1024 * 1024);
    QVERIFY(kept);
    std::free(kept);
    const auto mapped = [] { return mallinfo2().hblks; };
    const size_t before = mapped();
    kept = std::malloc(200 * 1024);
    QVERIFY(kept);
    const size_t during = mapped();
    std::free(kept);
    QCOMPARE(during, before + 1);
    QCOMPARE(mapped(), before);
#endif
}

QTEST_GUILESS_MAIN(TestHeapPolicy)
#include "tst_heap_policy.moc"
