// The lighting rig the house view lights people with, made from the content's "stdlight" for a
// viewport; detached from the viewport and released at the end.
#pragma once

#include <string>

#include "XRD/lights/LightSet.h"
#include "XRD/viewport/Viewport3D.h"
#include "view/lighting/LightingRig.h"

class StandardLightRig {
public:
    explicit StandardLightRig(Viewport3D* viewport) : viewport_(viewport) {
        // As the house view does: the shell's lights ahead of the path the viewport set.
        LightSet::SetSearchPath(std::string(TOVIS_CONTENT_DIR "Lights;") + LightSet::GetSearchPath());
        LightSet lights;
        lights.Load("stdlight");
        rig_ = new LightingRig(lights, viewport_);
        rig_->AddRef();
    }
    ~StandardLightRig() {
        rig_->DetachFromViewport(viewport_);
        rig_->Release();
    }
    StandardLightRig(const StandardLightRig&) = delete;
    StandardLightRig& operator=(const StandardLightRig&) = delete;

    LightingRig* operator->() const { return rig_; }
    LightingRig* get() const { return rig_; }

private:
    Viewport3D* viewport_;
    LightingRig* rig_;
};
