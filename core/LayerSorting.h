// The drawing layers of cars and what rides with them. Declared only with what the car and the
// level controller call; built with the drawing-layer work.
#pragma once

#include "engine/core/Component.h"

class Car;
class Character;

class LayerSorting : public engine::Component {
public:
    static inline engine::Ref<LayerSorting> Instance;

    /// Stores the number in the car's SortingNumber and layers the car's pictures.
    virtual void AddCar(Car& /*car*/, int /*carSortingNumber*/) {}
    virtual void AddCharacterToCar(Character& /*character*/, int /*carSortingNumber*/,
                                   int /*passengerNumber*/) {}
    /// A broken-off part goes to the failed-object layer.
    virtual void FailCarObject(engine::GameObject& /*obj*/) {}
};
