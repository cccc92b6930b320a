// The dialogs of the primitives without operands: Grab (4), Drop (5), Start Search (6), Find Action
// (29), Gosub Found Action (30) and Get Object In Front Of Me (37) only show what the primitive does;
// Defaults does nothing and OK changes nothing.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim04Dialog : public EditPrimDialog {
public:
    explicit EditPrim04Dialog(const EditPrimArgs& args);
};

class EditPrim05Dialog : public EditPrimDialog {
public:
    explicit EditPrim05Dialog(const EditPrimArgs& args);
};

class EditPrim06Dialog : public EditPrimDialog {
public:
    explicit EditPrim06Dialog(const EditPrimArgs& args);
};

class EditPrim29Dialog : public EditPrimDialog {
public:
    explicit EditPrim29Dialog(const EditPrimArgs& args);
};

class EditPrim30Dialog : public EditPrimDialog {
public:
    explicit EditPrim30Dialog(const EditPrimArgs& args);
};

class EditPrim37Dialog : public EditPrimDialog {
public:
    explicit EditPrim37Dialog(const EditPrimArgs& args);
};
