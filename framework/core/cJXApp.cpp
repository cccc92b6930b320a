/*
 * Answers queries for the application's own interface, leaves other ids to the service base, and
 * looks the framework up on each call instead of storing it.
 */
#include "framework/core/cJXApp.h"

#include "framework/core/cIJXFrameWork.h"

cJXApp::cJXApp(const char* exeName) : cJXSystemService(kAppServiceId), mExeName(exeName) {}

cJXApp::~cJXApp() = default;

bool cJXApp::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXApp)
        return Answer(out, static_cast<cIJXApp*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

cIJXFrameWork* cJXApp::GetFrameWork() {
    return GetFrameWorkInterface();
}
