// The ground renderers of the lot.
// Stand-in: only the choice of renderer; the terrain drawing's renderers (the colour swatch and its
// grass) replace it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class cTerrainRenderer {
public:
    virtual ~cTerrainRenderer() = default;
};

class cTerrain {
public:
    cTerrain();
    virtual ~cTerrain();
    cTerrain(const cTerrain&) = delete;
    cTerrain& operator=(const cTerrain&) = delete;

    // Null while there is no renderer.
    cTerrainRenderer* GetCurrentRenderer() const;
    int32_t GetRendererCount() const { return static_cast<int32_t>(renderers_.size()); }
    // An index outside the renderers is ignored.
    void SelectRenderer(int32_t index);
    int32_t GetCurrentIndex() const { return current_; }

private:
    std::vector<std::unique_ptr<cTerrainRenderer>> renderers_;
    int32_t current_ = 0;
};
