/*
 * Writes a plan as lines of text: the format number, the start and the switches, then the goals
 * and the obstacles, each list led by its count so that a reader knows where it ends.
 */
#include "sim/route/RoutePlan.h"

#include <cstdio>

#include "host/StdioFiles.h"

bool RoutePlan::WriteDump(const char* path) const {
    FILE* out = host::OpenStdioFile(path, "w");
    if (out == nullptr) {
        return false;
    }
    std::fprintf(out, "%d\n", kDumpFormat);
    std::fprintf(out, "%d %d\n", startX, startY);
    std::fprintf(out, "%d \n", dumpValue);
    std::fprintf(out, "%d \n", smooth);
    std::fprintf(out, "%d %d\n", limitSize, maximumSize);
    std::fprintf(out, "%d %d\n", aspectLimit, aspectRatio);
    std::fprintf(out, "%d %d\n", exactEnd, spare);
    std::fprintf(out, "%zu\n", goals.size());
    for (const RouteGoalRect& goal : goals) {
        std::fprintf(out, "%d %d %d %d %d \n", goal.rect.left, goal.rect.top, goal.rect.right, goal.rect.bottom,
                     goal.cost);
    }
    std::fprintf(out, "%zu\n", obstacles.size());
    for (const RouteRect& r : obstacles) {
        std::fprintf(out, "%d %d %d %d \n", r.left, r.top, r.right, r.bottom);
    }
    // The error flag has to be read before fclose ends the stream; fclose can fail too, when it
    // flushes buffered text.
    const bool written = std::ferror(out) == 0;
    return std::fclose(out) == 0 && written;
}
