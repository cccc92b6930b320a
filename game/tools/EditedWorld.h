// The world the wall and floor tools edit: the world of the running game's tool set's house.
#pragma once

class cRotatableWorld;

// Null without a tool set or a house.
cRotatableWorld* GetEditedWorld();
