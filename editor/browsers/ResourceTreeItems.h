// The resource browser's tree of one file: a root per type, "TYPE [count]", sorted, its data the type;
// under it a child per resource in the file's order, "#id: \"name\" size n", its data the id.
#pragma once

class cJXTreeListWindow;
class iResFile;

void AddResourceItems(cJXTreeListWindow& tree, iResFile* file);
