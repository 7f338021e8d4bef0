// The player's account record, stored whole by the save layer.
#pragma once

#include <string>

#include "engine/json/Record.h"

struct UserAccount {
    /// The id that means "no server account yet".
    static constexpr int NoServerAccountId = 12;

    int userID = NoServerAccountId;  ///< server user id
    std::string name;
    std::string plate_code;
    std::string password;
    std::string email;
    std::string phoneNumber;
    std::string bazarID;  ///< store account id
    std::string jwt;
    int status = 0;  ///< 3 marks a test user
    std::string gender;  ///< "M" or "F", empty when not set
    int birthday = 0;    ///< year of birth, 0 when not set
};
JADDE_RECORD(UserAccount, userID, name, plate_code, password, email, phoneNumber, bazarID, jwt,
             status, gender, birthday)
