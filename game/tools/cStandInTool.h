// A tool slot whose tool is not built yet: the base behaviour under the slot's id, with the slot's
// answers to `cTool::ChangesHouse`, and the parameter it was selected with kept for the panels' sake.
// Stand-in: the tool set names, slot by slot, the tool that replaces each one.
#pragma once

#include "view/tools/cTool.h"

class cStandInTool : public cTool {
public:
    cStandInTool(int16_t id, int32_t changesHouse) : mId(id), mChangesHouse(changesHouse) {}
    int16_t GetToolId() const override { return mId; }
    int32_t ChangesHouse() const override { return mChangesHouse; }
    void SetParameter(int32_t parameter) override { mParameter = parameter; }
    void ClearParameter() override { mParameter = 0; }
    int32_t GetParameter() const { return mParameter; }

private:
    int16_t mId;
    int32_t mChangesHouse;
    int32_t mParameter = 0;
};
