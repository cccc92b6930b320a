// A person of the people's pass, drawn by its animation controller into the people's viewport with the
// view's lighting rig placed at the person.
#include "anim/TAnimator.h"
#include "anim/cXPerson.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/RigAtPerson.h"
#include "view/people/cAnimDeviceSub.h"

void HouseViewer::DrawPerson(cXObject* object, const ViewDrawContext& context) {
    auto* person = dynamic_cast<cXPerson*>(object);
    if (person == nullptr) {
        return;
    }
    RigAtPerson rig{lightingRig_, viewport_, context.camera};
    PersonDrawRecord record;
    record.viewport = viewport_;
    record.placeLights = lightingRig_ != nullptr ? PlaceRigAtPerson : nullptr;
    record.rig = &rig;
    record.fullBrightness = (person->GetFlags() & 3) != 0;
    record.intensity = context.shade;
    record.screenToScene = context.camera != nullptr ? &context.camera->GetScreenToScene() : nullptr;
    record.zoom = zoom_;
    record.rotation = rotation_;
    person->Animator().Draw(record);
}
