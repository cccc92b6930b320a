// Opening a tree in the tree editor: the behaviour-file window, the tracer and the tree editor itself
// (for a called tree) all come here.
#pragma once

#include <cstdint>

class Behavior;
class CDialog;
class iResFile;

// Brings forward the tree editor already open on this behaviour's tree, or opens a new one; returns its
// window. The object file and the flag are kept for the callers' sake and not used.
CDialog* OpenTreeEditor(iResFile* objectFile, Behavior* behavior, int16_t treeId, int flag);
