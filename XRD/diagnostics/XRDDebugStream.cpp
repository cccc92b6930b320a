/*
 * Keeps one stream for the whole program, made on the first call and destroyed at normal exit,
 * flushing leftovers.
 */
#include "XRD/diagnostics/XRDDebugStream.h"

namespace {

struct ExitFlushedStream {
    DebugStringStream stream;
    ~ExitFlushedStream() {
        if (!stream.GetText().empty()) {
            stream << "\n";
            stream.Flush();
        }
    }
};

}  // namespace

DebugStringStream& XRDDebugStream() {
    static ExitFlushedStream holder;
    return holder.stream;
}
