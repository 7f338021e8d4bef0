// Another server account offered for recovery, kept in memory from the code check that found it
// until it is confirmed, replaced by the next such check, or the game restarts.
#pragma once

#include <string>

struct RecoveryAccountData {
    int userID = 0;
    std::string email;
    std::string bazarID;
    std::string phoneNumber;
    /// The one-time secret that proves the code check; never stored, never logged.
    std::string userRecoveryPas;
    /// The account's password, from the recovery reply.
    std::string password;
    int switchs = 0;
    int switchSavari = 0;
    int switchBari = 0;
    int AdventureDistance = 0;
    int coins = 0;
    int gems = 0;
    std::string consumableItems;
    int airTime = 0;
    int flips = 0;
    std::string missionLevelDatas;
    std::string savariLevelData;
    std::string bariLevelData;
    std::string adventureLevelData;
    std::string carsData;
    std::string buysDrivers;
};
