#include "framework/platform/Joystick.h"

#include <gtest/gtest.h>

TEST(JoystickTest, AnAxisCentresOnItsRangeAndDeflectsOnlyBeyondItsDeadZone) {
    JoystickAxis axis;
    EXPECT_EQ(axis.GetCentre(), 32767);
    axis.SetDeadZone(2000);
    struct Case {
        int32_t raw;
        double expected;
    } cases[] = {
        {32767, 0.0}, {32767 + 2000, 0.0}, {32767 + 2001, 1.0 / (65535 - 32767 - 2000)},
        {65535, 1.0}, {32767 - 2000, 0.0}, {0, -1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(axis.GetValue(c.raw), c.expected) << c.raw;
    }
    axis.SetScale(4.0);
    EXPECT_DOUBLE_EQ(axis.GetValue(65535), 4.0);
}

TEST(JoystickTest, WithNoJoystickAttachedThePollFailsAndTheReadingStaysZero) {
    Joystick joystick(JOYSTICKID1);
    EXPECT_FALSE(joystick.IsPresent());
    EXPECT_NE(joystick.Poll(), JOYERR_NOERROR);
    EXPECT_NE(joystick.Recentre(), JOYERR_NOERROR);
    EXPECT_EQ(joystick.GetReading().dwXpos, 0u);
    EXPECT_EQ(joystick.GetButtons(), 0u);
    EXPECT_EQ(joystick.GetX(), 0.0);
    EXPECT_EQ(joystick.GetY(), 0.0);
}

TEST(JoystickTest, TheMultimediaFunctionsRefuseARecordOfTheWrongSize) {
    JOYINFOEX info;
    info.dwSize = 12;
    EXPECT_EQ(joyGetPosEx(0, &info), JOYERR_PARMS);
    JOYCAPSA caps;
    EXPECT_EQ(joyGetDevCapsA(0, &caps, 4), JOYERR_PARMS);
    EXPECT_EQ(joyGetDevCapsA(0, &caps, sizeof(caps)), JOYERR_UNPLUGGED);
}
