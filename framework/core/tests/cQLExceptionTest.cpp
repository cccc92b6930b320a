// Assertions are on in this file so that QL_ASSERT's throwing form is exercised.
#define QL_ASSERT_ENABLED 1

#include "framework/core/cQLException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/core/QLAssert.h"
#include "framework/core/cQLErrorSystem.h"
#include "framework/core/cQLMemoryException.h"

namespace {

TEST(cQLExceptionTest, MessageAloneHasEmptyFileAndLineZero) {
    cQLException e("Error shutting down available services");
    EXPECT_STREQ(e.GetMessage(), "Error shutting down available services");
    EXPECT_STREQ(e.GetFileName(), "");
    EXPECT_EQ(e.GetLine(), 0);
    // Construction takes no reference, so the count starts at zero and a stack object needs no
    // release.
    EXPECT_EQ(e.GetRefCount(), 0u);
}

TEST(cQLExceptionTest, ThrownByValueAndReadThroughItsInterface) {
    try {
        throw cQLException("No debugging in Release mode", "shell.cpp", 77);
    } catch (cQLException& e) {
        // Catching by reference keeps the thrown object whole. Reading it through a const
        // interface reference also proves that the three getters are usable on a const exception.
        const cIJXException& read = e;
        EXPECT_STREQ(read.GetMessage(), "No debugging in Release mode");
        EXPECT_STREQ(read.GetFileName(), "shell.cpp");
        EXPECT_EQ(read.GetLine(), 77);
    }
}

TEST(cQLExceptionTest, CopyCopiesTextLineAndReferenceCount) {
    cQLException original("message", "file.cpp", 12);
    original.AddRef();
    cQLException copy(original);
    // The count travels with the copy: one AddRef on the original makes both objects show 1,
    // although nobody holds a reference to the copy. Each object has its own counter from then on,
    // so each is lowered separately below.
    EXPECT_EQ(copy.GetRefCount(), 1u);
    EXPECT_STREQ(copy.GetMessage(), "message");
    EXPECT_STREQ(copy.GetFileName(), "file.cpp");
    EXPECT_EQ(copy.GetLine(), 12);
    // Both are on the stack: drop the counts without deleting.
    original.RemoveRef();
    copy.RemoveRef();
}

struct QueryCase {
    uint32_t id;
    bool answered;
};

TEST(cQLExceptionTest, QueryInterfaceAnswersTheExceptionAndUnknownIds) {
    cQLException e("x");
    const std::vector<QueryCase> cases = {
        {kIID_cIJXException, true},        {kIID_cIJXUnknown, true},        {kIID_cIJXString, false},
        {kIID_cIJXMemoryException, false}, {kIID_cIJXSystemService, false}, {0, false},
    };
    for (const QueryCase& c : cases) {
        // A valid non-null address serves as the marker, so a refused query that wrote null into
        // the out pointer would be noticed too.
        void* untouched = &e;
        void* out = untouched;
        EXPECT_EQ(e.QueryInterface(c.id, &out), c.answered) << "id " << c.id;
        if (!c.answered) {
            EXPECT_EQ(out, untouched) << "id " << c.id;
        }
    }
    void* out = nullptr;
    ASSERT_TRUE(e.QueryInterface(kIID_cIJXException, &out));
    EXPECT_EQ(out, static_cast<cIJXException*>(&e));
    ASSERT_TRUE(e.QueryInterface(kIID_cIJXUnknown, &out));
    // The cast goes by way of cQLUnknown, so the expected address is that of the cIJXUnknown part
    // inside cQLUnknown.
    EXPECT_EQ(out, static_cast<cIJXUnknown*>(static_cast<cQLUnknown*>(&e)));
    // Each granted query adds a reference and a refused one adds none: two granted in the table
    // and two after it give 4.
    EXPECT_EQ(e.GetRefCount(), 4u);
    // RemoveRef lowers the count without deleting, which a stack object needs. From 4 it returns
    // 3, 2, 1 and then 0, which ends the loop.
    while (e.RemoveRef() > 0) {
    }
}

// Tells when the exception is deleted.
class WatchedException : public cQLException {
public:
    explicit WatchedException(bool* deleted) : cQLException("watched"), mDeleted(deleted) {}
    // The flag is written during destruction, so the bool must outlive the object.
    ~WatchedException() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

TEST(cQLExceptionTest, ReleaseThroughTheUnknownPartDeletesTheWholeObject) {
    bool deleted = false;
    // The object has to come from new, because the Release that reaches zero deletes it.
    WatchedException* e = new WatchedException(&deleted);
    void* exceptionPart = nullptr;
    void* unknownPart = nullptr;
    ASSERT_TRUE(e->QueryInterface(kIID_cIJXException, &exceptionPart));
    ASSERT_TRUE(e->QueryInterface(kIID_cIJXUnknown, &unknownPart));
    // Each void pointer is cast back to exactly the interface it was asked for, since it holds the
    // address of that part. Two queries made two references, so this call leaves 1 and the next
    // one, through the other part, deletes the whole object.
    EXPECT_EQ(static_cast<cIJXException*>(exceptionPart)->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(static_cast<cIJXUnknown*>(unknownPart)->Release(), 0u);
    EXPECT_TRUE(deleted);
}

TEST(cQLExceptionTest, MemoryExceptionNamesTheFailedCallAndAnswersItsIds) {
    cQLMemoryException e("HeapAlloc");
    EXPECT_STREQ(e.GetMessage(), "HeapAlloc");
    EXPECT_STREQ(cQLMemoryException().GetMessage(), "");

    // The memory exception answers its own id and the unknown id but refuses the general exception
    // id, so code that asks for cIJXException does not get it.
    const std::vector<QueryCase> cases = {{kIID_cIJXMemoryException, true},
                                          {kIID_cIJXUnknown, true},
                                          {kIID_cIJXException, false},
                                          {kIID_cIJXString, false}};
    for (const QueryCase& c : cases) {
        void* out = nullptr;
        EXPECT_EQ(e.QueryInterface(c.id, &out), c.answered) << "id " << c.id;
    }
    void* out = nullptr;
    ASSERT_TRUE(e.QueryInterface(kIID_cIJXMemoryException, &out));
    EXPECT_EQ(out, static_cast<cIJXMemoryException*>(&e));
    EXPECT_STREQ(static_cast<cIJXMemoryException*>(out)->GetMessage(), "HeapAlloc");
    // Two granted queries in the table and one after it left three references to drop from this
    // stack object.
    while (e.RemoveRef() > 0) {
    }
}

TEST(cQLExceptionTest, FailedAssertionCarriesExpressionFileAndLine) {
    int two = 2;
    // A true assertion has to pass silently. A throw here would be outside the try block and fail
    // the test.
    QL_ASSERT(two == 2);
    // Set on the same source line as the failing assertion, so that __LINE__ gives the number the
    // exception must carry. Splitting that line would make the two differ.
    int line = 0;
    try {
        // clang-format off
        line = __LINE__; QL_ASSERT(two + two == 5);
        // clang-format on
        FAIL() << "a false assertion must throw";
    } catch (const cQLFailedAssertion& e) {
        // The message is the source text of the expression, not its values.
        EXPECT_STREQ(e.GetMessage(), "two + two == 5");
        EXPECT_STREQ(e.GetFileName(), __FILE__);
        EXPECT_EQ(e.GetLine(), line);
    }
}

// What the hook saw of each report.
struct Report {
    // The texts are copied because the exception may be gone once the hook has returned.
    std::string message;
    std::string fileName;
    int32_t line;
    // Held without a reference, so it serves only for comparing addresses and must not be
    // dereferenced later.
    const cIJXException* exception;
};

// The hook receives nothing but the exception, so what it saw reaches the tests through these
// globals.
std::vector<Report> gReports;
cIJXException* gKept = nullptr;

void RecordReport(cIJXException* e) {
    gReports.push_back({e->GetMessage(), e->GetFileName(), e->GetLine(), e});
}

void KeepReport(cIJXException* e) {
    // Without this reference the exception would not outlast the Check call that reports it. The
    // test that installs this hook has to release it.
    e->AddRef();
    gKept = e;
}

class CheckedResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        gReports.clear();
        // The hook is global state: every test of this fixture starts with the recording hook and
        // an empty list, and TearDown removes the hook so that later tests do not report into it.
        gQLReportExceptionHook = RecordReport;
    }
    void TearDown() override { gQLReportExceptionHook = nullptr; }
};

struct CheckCase {
    int32_t result;
    int32_t expected;
    bool reported;
};

TEST_F(CheckedResultTest, CheckReportsOnlyWhenTheResultIsNotTheExpectedOne) {
    // Success means equality with the expected value, not zero or a sign: -1 against -1 is fine,
    // while 0 against 5 is reported.
    const std::vector<CheckCase> cases = {{0, 0, false}, {-1, -1, false}, {1, 0, true}, {0, 5, true}, {-5, 5, true}};
    for (const CheckCase& c : cases) {
        gReports.clear();
        tQLErrorSystem<int32_t> result(c.result, c.expected);
        EXPECT_EQ(result.IsOK(), !c.reported);
        result.Check();
        // ASSERT stops the test here on a wrong count, because the lines below index the first
        // report.
        ASSERT_EQ(gReports.size(), c.reported ? 1u : 0u) << c.result << " vs " << c.expected;
        if (c.reported) {
            EXPECT_EQ(gReports[0].message, "Error check failed");
            EXPECT_EQ(gReports[0].fileName, "");
            EXPECT_EQ(gReports[0].line, 0);
        }
    }
}

TEST_F(CheckedResultTest, ReportIfFailedHandsOnTheGivenException) {
    cQLException given("the call failed", "caller.cpp", 3);
    tQLErrorSystem<int32_t> ok(7, 7);
    ok.ReportIfFailed(&given);
    EXPECT_TRUE(gReports.empty());

    tQLErrorSystem<int32_t> failed(7, 0);
    failed.ReportIfFailed(&given);
    ASSERT_EQ(gReports.size(), 1u);
    // The address is compared, so the hook must get the caller's own object and not a copy.
    EXPECT_EQ(gReports[0].exception, &given);
    EXPECT_EQ(gReports[0].message, "the call failed");
}

TEST_F(CheckedResultTest, ReportsWithoutAHookAreDropped) {
    gQLReportExceptionHook = nullptr;
    tQLErrorSystem<uint32_t> failed(1, 0);
    failed.Check();
    EXPECT_TRUE(gReports.empty());
}

TEST_F(CheckedResultTest, AReportThatKeepsAReferenceKeepsTheExceptionAlive) {
    gQLReportExceptionHook = KeepReport;
    tQLErrorSystem<uint32_t> failed(1, 0);
    failed.Check();
    ASSERT_NE(gKept, nullptr);
    EXPECT_STREQ(gKept->GetMessage(), "Error check failed");
    // The answer 0 shows that the reference taken by KeepReport was the last one left after Check
    // returned.
    EXPECT_EQ(gKept->Release(), 0u);
    gKept = nullptr;
}

struct WindowsCase {
    uint32_t lastError;
    uint32_t result;
    bool ok;
};

// Masking comes before the comparison: 0xABCD0005 becomes 5 and fails, while 0x10000 becomes 0 and
// counts as success.
TEST_F(CheckedResultTest, WindowsResultKeepsTheLow16BitsOfTheLastError) {
    const std::vector<WindowsCase> cases = {
        {0, 0, true}, {0x10000, 0, true}, {5, 5, false}, {0xABCD0005, 5, false}, {0xFFFF, 0xFFFF, false}};
    for (const WindowsCase& c : cases) {
        gReports.clear();
        cQLWindowsResult result(c.lastError);
        EXPECT_EQ(result.GetResult(), c.result) << c.lastError;
        EXPECT_EQ(result.IsOK(), c.ok) << c.lastError;
        result.Check();
        EXPECT_EQ(gReports.size(), c.ok ? 0u : 1u) << c.lastError;
    }
    cQLWindowsResult expectedFive(5);
    // Changing the expected value turns the same result 5 from a failure into a success.
    expectedFive.SetExpected(5);
    EXPECT_TRUE(expectedFive.IsOK());
    EXPECT_TRUE(cQLWindowsResult().IsOK());
}

}  // namespace
