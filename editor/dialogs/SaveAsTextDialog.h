// The "Save Behaviors As Text" dialog: the file to write and the listing's two options. It always
// opens with the name "C:\btrees.txt".
#pragma once

#include <cstdint>
#include <string>

#include "editor/base/CDialog.h"

class SaveAsTextDialog : public CDialog {
public:
    SaveAsTextDialog();
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    std::string fileName;
    int32_t privateOnly = 0;
    int32_t printNodeText = 0;
};
