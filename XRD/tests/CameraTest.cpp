/*
 * Checks a camera from its aiming angles to its file form. Directions become yaw and pitch, which
 * drive the view transform, and the projection is compared entry by entry with hand-derived
 * values. A CameraRecord is then aimed, saved, compared byte for byte, loaded through the search
 * path and handed to a Camera. Damaged files must be refused with a code and a reason, leaving the
 * record as it was. The search path is static, so each test that changes it puts the old one back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "XRD/cameras/Camera.h"
#include "XRD/cameras/CameraRecord.h"
#include "XRD/tests/FileBytes.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/MathConstants.h"

namespace {

Vector3 Normalised(Vector3 v) {
    v.Normalize();
    return v;
}

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(CameraTest, YawAndPitchOfDirections) {
    // Yaw is measured from +z towards +x, and pitch is positive when looking down: (0, -1, 1)
    // gives yaw 0 and pitch a quarter of pi.
    struct Case {
        Vector3 direction;
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0, 0},
        {{1, 0, 0}, kPiFloat / 2, 0},
        {{-1, 0, 0}, -kPiFloat / 2, 0},
        {{0, 0, -1}, kPiFloat, 0},
        {{1, 0, 1}, kPiFloat / 4, 0},
        {{-3, 0, 3}, -kPiFloat / 4, 0},
        {{0, -1, 1}, 0, kPiFloat / 4},
        {{0, 2, -2}, kPiFloat, -kPiFloat / 4},
        // Straight down or up: no horizontal part, so the yaw is 0.
        {{0, -1, 0}, 0, kPiFloat / 2},
        {{0, 5, 0}, 0, -kPiFloat / 2},
    };
    for (const Case& c : cases) {
        // 9 lies outside every expected angle, so an output that was not written fails the
        // comparison.
        float yaw = 9;
        float pitch = 9;
        DirectionToYawPitch(c.direction, &yaw, &pitch);
        EXPECT_NEAR(yaw, c.yaw, 1e-5f) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
        EXPECT_NEAR(pitch, c.pitch, 1e-5f) << c.direction.x << " " << c.direction.y << " " << c.direction.z;

        // The camera's transform looks along the direction, from the position.
        Camera camera(nullptr, Vector3{5, -2, 7}, c.direction);
        ExpectNear(camera.GetDirection(), Normalised(c.direction), "direction");
        Vector3 eye;
        TransformPoint(&eye, Vector3{5, -2, 7}, camera.GetViewTransform());
        ExpectNear(eye, Vector3{0, 0, 0}, "the eye is the view's origin");
        // The direction is added unnormalised, so the point lies its full length ahead: for (-3,
        // 0, 3) the view must place it at z = sqrt(18), about 4.24, with x and y at 0.
        Vector3 ahead{5 + c.direction.x, -2 + c.direction.y, 7 + c.direction.z};
        Vector3 seen;
        TransformPoint(&seen, ahead, camera.GetViewTransform());
        ExpectNear(seen, Vector3{0, 0, std::sqrt(c.direction.LengthSquared())}, "ahead is on +z");
    }
}

TEST(CameraTest, MovingAndTurningKeepTheRest) {
    Camera camera(nullptr, Vector3{0, 10, 0}, Vector3{1, 0, 0});
    camera.MoveBy(Vector3{0, 0, 2});  // forwards, along the camera's own z
    ExpectNear(camera.GetEyePosition(), Vector3{2, 10, 0}, "moved forwards");
    ExpectNear(camera.GetDirection(), Vector3{1, 0, 0}, "still looking along x");
    camera.MoveBy(Vector3{1, 0, 0});  // to the camera's right, which is -z when looking along +x
    ExpectNear(camera.GetEyePosition(), Vector3{2, 10, -1}, "moved right");

    camera.SetPosition(Vector3{-4, 0, 0});
    ExpectNear(camera.GetDirection(), Vector3{1, 0, 0}, "a new position keeps the direction");
    // Looking along +x is a yaw of half pi, so turning by minus half pi ends at yaw 0, which is
    // +z.
    camera.Rotate(-kPiFloat / 2, 0.0f);
    ExpectNear(camera.GetDirection(), Vector3{0, 0, 1}, "a quarter turn of yaw");
    EXPECT_NEAR(camera.GetYaw(), 0.0f, 1e-6f);
}

TEST(CameraTest, ProjectionFollowsThePlanesAndTheAspect) {
    // Half the field of view is 0.5, so e is 2 * tan(0.5), about 1.093. It scales the depth and w
    // entries expected below.
    const float e = std::tan(0.5f) * 2.0f;  // field of view 1, near 2
    const Transform3D wide = Camera::BuildProjection(2.0f, 10.0f, 1.0f, 2.0f);
    // The field of view spans the larger side. At aspect 2 x keeps scale 1 and y is doubled; at
    // aspect 0.5, further down, x is doubled and y keeps 1.
    EXPECT_FLOAT_EQ(wide.matrix.rows[0].x, 1.0f);
    EXPECT_FLOAT_EQ(wide.matrix.rows[1].y, 2.0f);
    EXPECT_FLOAT_EQ(wide.matrix.rows[2].z, 10.0f * e / (8.0f * 2.0f));
    EXPECT_FLOAT_EQ(wide.matrix.rows[2].w, e / 2.0f);
    EXPECT_FLOAT_EQ(wide.matrix.rows[3].z, -10.0f * e / 8.0f);
    EXPECT_FLOAT_EQ(wide.matrix.rows[3].w, 0.0f);
    const Transform3D tall = Camera::BuildProjection(2.0f, 10.0f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(tall.matrix.rows[0].x, 2.0f);
    EXPECT_FLOAT_EQ(tall.matrix.rows[1].y, 1.0f);
    // A point on the near plane lands at depth 0, one on the far plane at depth 1.
    for (float z : {2.0f, 10.0f}) {
        Vector4 out;
        // With z = 2 the depth is 2 * 0.683 - 1.366 = 0. With z = 10 it is 5.463, equal to w, so
        // the division gives 1.
        TransformPoint4(&out, Vector4{0, 0, z, 1}, wide);
        EXPECT_NEAR(out.z / out.w, z == 2.0f ? 0.0f : 1.0f, 1e-5f);
    }
}

TEST(CameraTest, RecordsAimAndRoundTripThroughFiles) {
    TempFolder folder;
    CameraRecord record;
    record.SetPosition(Vector3{1, 2, 3});
    // The aim is the target minus the position, (0, 0, 10), which normalises to (0, 0, 1).
    record.SetTarget(Vector3{1, 2, 13});
    ExpectNear(record.GetDirection(), Vector3{0, 0, 1}, "aimed at the target");
    // The length is 5, so the stored direction is (0, -0.8, 0.6).
    record.SetDirection(Vector3{0, -4, 3});
    ExpectNear(record.GetDirection(), Vector3{0, -0.8f, 0.6f}, "normalised");
    record.SetFieldOfView(0.5f);
    record.SetNear(3.0f);
    record.SetFar(300.0f);
    ASSERT_EQ(record.Save(folder.File("overhead.cam")), XRD_OK) << record.GetErrorText();

    std::ifstream file(folder.File("overhead.cam"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The layout is ten 32-bit words: the tag, position, direction, field of view, near and far.
    // The direction is written normalised, not as it was given.
    EXPECT_EQ(bytes, Words({0xB0B0, Bits(1), Bits(2), Bits(3), Bits(0), Bits(-0.8f), Bits(0.6f), Bits(0.5f), Bits(3),
                            Bits(300)}));

    const std::string kept = CameraRecord::GetSearchPath();
    EXPECT_EQ(kept, "Cameras; ../Cameras");
    CameraRecord::SetSearchPath(folder.Path().string());
    CameraRecord loaded;
    EXPECT_EQ(loaded.LoadFromFileName("overhead.cam"), XRD_OK) << loaded.GetErrorText();
    // The old path returns before the loaded values are checked, so a failed comparison cannot
    // leave later tests searching the temporary folder.
    CameraRecord::SetSearchPath(kept);
    ExpectNear(loaded.GetPosition(), Vector3{1, 2, 3}, "position");
    ExpectNear(loaded.GetDirection(), Vector3{0, -0.8f, 0.6f}, "direction");
    EXPECT_EQ(loaded.GetFieldOfView(), 0.5f);
    EXPECT_EQ(loaded.GetNear(), 3.0f);
    EXPECT_EQ(loaded.GetFar(), 300.0f);

    Camera camera(nullptr, Vector3{}, Vector3{1, 0, 0});
    ASSERT_EQ(camera.SetFromRecord(loaded), XRD_OK);
    ExpectNear(camera.GetEyePosition(), Vector3{1, 2, 3}, "camera position");
    ExpectNear(camera.GetDirection(), Vector3{0, -0.8f, 0.6f}, "camera direction");
    EXPECT_EQ(camera.GetFar(), 300.0f);
}

TEST(CameraTest, BadCameraFilesAreRefusedNamingFileAndReason) {
    // The nine words that follow the tag in a good file, 36 bytes. The cases below cut or replace
    // parts of it: substr(0, 32) drops the far distance, and substr(4) drops position x.
    const std::string body = Words({Bits(1), Bits(2), Bits(3), 0, 0, Bits(1), Bits(0.5f), Bits(1), Bits(10)});
    // The light set's tag begins with the same two bytes as the camera's, so only a comparison of
    // the whole word tells them apart.
    const Refusal cases[] = {
        {"an empty file", "", XRD_FILE_STREAM_FAILED, "before its tag"},
        {"a light set's tag", Words({0xB0B0B0B0}) + body, XRD_FILE_UNKNOWN_TAG, "not a camera's"},
        {"half a tag", std::string("\xB0\xB0", 2), XRD_FILE_STREAM_FAILED, "before its tag"},
        {"no far plane", Words({0xB0B0}) + body.substr(0, 32), XRD_FILE_STREAM_FAILED, "ends inside the camera"},
        {"a tag alone", Words({0xB0B0}), XRD_FILE_STREAM_FAILED, "ends inside the camera"},
        {"a NaN position", Words({0xB0B0, 0x7FC00000}) + body.substr(4), XRD_FILE_READ_FAILED,
         "position x is not a finite number"},
        {"an infinite far plane", Words({0xB0B0}) + body.substr(0, 32) + Words({0x7F800000}), XRD_FILE_READ_FAILED,
         "far distance is not a finite number"},
        {"all NaN", Words({0xB0B0}) + std::string(36, '\xFF'), XRD_FILE_READ_FAILED, "position x is not"},
    };
    TempFolder folder;
    const std::string kept = CameraRecord::GetSearchPath();
    CameraRecord::SetSearchPath(folder.Path().string());
    for (const Refusal& c : cases) {
        {
            // The inner block closes the stream, which puts the bytes in the file before Load
            // reads it; trunc removes the previous case's content.
            std::ofstream out(folder.File("bad.cam"), std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        CameraRecord record;
        // 77 differs from the 10 in the body, so a load that stored values before refusing the
        // file would show in the far distance.
        record.SetFar(77.0f);
        // Load is given the bare name and finds bad.cam, unlike LoadFromFileName, which is given
        // the name with its extension above.
        EXPECT_EQ(record.Load("bad"), c.code) << c.what;
        // The file is named as found on the search path.
        EXPECT_NE(record.GetErrorText().find("camera \"" + folder.File("bad.cam") + "\": "), std::string::npos)
            << c.what << ": " << record.GetErrorText();
        EXPECT_NE(record.GetErrorText().find(c.reason), std::string::npos) << c.what << ": " << record.GetErrorText();
        EXPECT_EQ(record.GetFar(), 77.0f) << c.what << ": a refused file changes nothing";
    }
    CameraRecord record;
    EXPECT_EQ(record.Load("missing"), XRD_FILE_NOT_OPENED);
    EXPECT_NE(record.GetErrorText().find("camera \"missing\": no such file"), std::string::npos)
        << record.GetErrorText();
    // When nothing is found, the message also names the folder that was searched.
    EXPECT_NE(record.GetErrorText().find(folder.Path().string()), std::string::npos) << record.GetErrorText();
    CameraRecord::SetSearchPath(kept);

    // The parent folders do not exist, so the file cannot be created; the error must carry the
    // full path.
    const std::string unwritable = folder.File("no/such/folder/a.cam");
    EXPECT_EQ(record.Save(unwritable), XRD_FILE_NOT_OPENED);
    EXPECT_NE(record.GetErrorText().find(unwritable), std::string::npos) << record.GetErrorText();
}

}  // namespace
