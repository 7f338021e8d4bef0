// Death sensors.
#include "driving/car/CheckOfDeadCharacter.h"

#include "driving/car/Character.h"
#include "driving/level/DrivingLayers.h"
#include "engine/physics/Collision2D.h"

// Passes a body part's ground contact on as the death of its character. The Character is looked
// for on the parent, then on the grandparent and no higher; Dead itself ignores repeated hits.
void CheckOfDeadCharacter::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!DrivingLayers::IsGroundLayer(collision.otherLayer)) return;
    const engine::Transform* parent = transform().parent();
    if (!parent) return;
    Character* character = parent->gameObject().GetComponent<Character>();
    if (!character && parent->parent())
        character = parent->parent()->gameObject().GetComponent<Character>();
    if (character) character->Dead();
}
