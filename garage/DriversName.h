// The drivers a level can seat. Declared only; the drivers themselves come with the garage work.
#pragma once

enum class DriversName {};
