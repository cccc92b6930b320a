// Play Sound (23): sound id word 0 (typed, or chosen among the 'FWAV' sounds of the object's own file
// and of its global file, by id), sample rate word 2 (unsigned 8.8, 0 meaning 1.0, shown with "%f"),
// flags byte 4 (bit 0 looped, bit 1 the stack object is the source) and volume byte 5 (-100 to 100). A
// node whose flags byte is 0xFF takes the defaults but keeps its sound. OK stores everything.
#pragma once

#include <string>
#include <vector>

#include "editor/primitives/EditPrimDialog.h"

class EditPrim23Dialog : public EditPrimDialog {
public:
    struct Sound {
        int16_t id;
        std::string name;
    };

    explicit EditPrim23Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;
    void OnEditChange(uint32_t id) override;

private:
    void SelectSound(int32_t id);

    std::vector<Sound> mSounds;  // by id
};
