// A decoration laid over a graph: a small drawing record in the graph's pixels that the graph draws
// after its data and before its titles, in the order the decorations were added, and deletes with
// itself.
#pragma once

class cIJXBuffer;
class cJXGraph;

class DynamicGraphObject {
public:
    DynamicGraphObject() = default;
    virtual ~DynamicGraphObject() = default;
    DynamicGraphObject(const DynamicGraphObject&) = delete;
    DynamicGraphObject& operator=(const DynamicGraphObject&) = delete;

    // Draws nothing; each kind of decoration draws itself.
    virtual void Draw(cJXGraph* graph, cIJXBuffer* buffer) {
        (void)graph;
        (void)buffer;
    }
};
