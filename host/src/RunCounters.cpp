/*
 * Keeps process-wide counts of idle passes and message boxes, and the lines and problems reported,
 * until ResetRunCounters empties them. One lock covers both lists.
 */
#include "host/src/RunCounters.h"

#include <iostream>
#include <mutex>

#include "host/RunReport.h"
#include "host/SystemText.h"
#include "host/TerminalText.h"
#include "host/src/BackendImpl.h"

namespace host::detail {

namespace {

uint64_t gIdlePasses = 0;
size_t gMessageBoxes = 0;
std::mutex gReportsLock;
std::vector<std::string> gReports;
std::vector<std::string> gProblems;

}  // namespace

void CountIdlePass() {
    ++gIdlePasses;
}

void CountMessageBox() {
    ++gMessageBoxes;
}

size_t MessageBoxesShown() {
    return gMessageBoxes;
}

uint64_t IdlePasses() {
    return gIdlePasses;
}

void Report(const std::string& line) {
    // Held for the printing too, so lines from several threads do not mix and the list has the
    // order seen on standard error. The list keeps the line without the terminal's escapes.
    std::lock_guard<std::mutex> lock(gReportsLock);
    std::cerr << TerminalText(line) << '\n';
    gReports.push_back(line);
}

std::vector<std::string> Reports() {
    std::lock_guard<std::mutex> lock(gReportsLock);
    return gReports;
}

void ResetRunCounters() {
    gIdlePasses = 0;
    gMessageBoxes = 0;
    std::lock_guard<std::mutex> lock(gReportsLock);
    gReports.clear();
    gProblems.clear();
}

}  // namespace host::detail

namespace host {

void ReportProblem(const std::string& text) {
    // The problem is the game's text; standard error takes it as UTF-8.
    detail::Report(SystemText(text));
    // Report takes this same non-recursive lock, so it must have returned before the lock is taken
    // here.
    std::lock_guard<std::mutex> lock(detail::gReportsLock);
    detail::gProblems.push_back(text);
}

std::vector<std::string> ReportedProblems() {
    std::lock_guard<std::mutex> lock(detail::gReportsLock);
    return detail::gProblems;
}

}  // namespace host
