// Printing tree diagrams: one tree as a document of its own, or every tree of a list as one document.
// The caller runs the print dialog first and deletes the printer's context afterwards. Each tree is
// scaled to the page within the resolution's limits and cut into tiles (one page each) when it is too
// large for one page; every page carries a caption naming the tree and, for a tree of several pages,
// the page's column and row.
#pragma once

#include <string>
#include <vector>

#include "host/Gdi.h"

class TreeDiagram;

void PrintTree(TreeDiagram* diagram, HDC dc);
// Nothing for an empty list.
void PrintTrees(const std::vector<TreeDiagram*>& diagrams, HDC dc);
// The pages of one tree inside an open document.
void PrintTreePages(TreeDiagram* diagram, HDC dc);
// The print dialog, then with OK the tree or the trees on the chosen printer (the tree editor's Print
// Tree, the behaviour-file window's Print All Trees); false when the user cancelled.
bool PrintTreeFromDialog(TreeDiagram* diagram);
bool PrintTreesFromDialog(const std::vector<TreeDiagram*>& diagrams);
// "file:tree": the last part of the path of the file holding the tree, and the tree's name. A tree no
// file holds yet (a new one, never saved) gives the tree's name alone.
void GetTreeDocumentName(TreeDiagram* diagram, std::string* out);
