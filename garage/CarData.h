// The saved record of one car the player owns or has seen, and what a car may carry.
#pragma once

#include <vector>

#include "engine/json/Record.h"

/// What a car may carry.
enum class CarType { JustDriver = 0, Taxi = 1, Pickup = 2, TaxiAndPickup = 3 };

/// One car's saved state; the short field names are the stored and uploaded JSON keys.
struct CarData {
    int CID = 0;     ///< car id
    int CST = 0;     ///< car status number
    int MCSLO = 0;   ///< highest speed level opened
    int CSLS = 0;    ///< speed level in use (0..9)
    int MCTFLO = 0;  ///< highest tire level opened
    int CTFLO = 0;   ///< tire level in use
    int MCSPLO = 0;  ///< highest spring level opened
    int CSPLS = 0;   ///< spring level in use
    int MCRSLO = 0;  ///< highest rotation level opened
    int CRSLS = 0;   ///< rotation level in use
    int MCSTLO = 0;  ///< highest grip level opened
    int CSTLS = 0;   ///< grip level in use
    int MCBLO = 0;   ///< highest strap level opened
    int CBLS = 0;    ///< strap level in use (0..count - 1)
    int CSC = 0;     ///< paint index
    int SRID = 0;    ///< rim in use
    std::vector<int> ORIDS;  ///< ids of the rims bought
};
JADDE_RECORD(CarData, CID, CST, MCSLO, CSLS, MCTFLO, CTFLO, MCSPLO, CSPLS, MCRSLO, CRSLS, MCSTLO,
             CSTLS, MCBLO, CBLS, CSC, SRID, ORIDS)
