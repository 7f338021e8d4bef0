// Marker components that name parts of a car template: the exhaust and the car's controller
// object.
#pragma once

#include "engine/core/Component.h"

class Exhaust : public engine::Component {};

class CarControler : public engine::Component {};
