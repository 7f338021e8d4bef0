// Marks the main-menu scene's root of the home screen; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class MainMenuManager : public engine::Component {};
