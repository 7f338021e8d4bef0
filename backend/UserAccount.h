// The player's account record, stored whole by the save layer.
#pragma once

#include <string>

#include "engine/json/Record.h"

struct UserAccount {
    /// The id that means "no server account yet".
    static constexpr int NoServerAccountId = 12;

    /// Account status from the last configuration reply; `test` marks a test user.
    enum account_status : int { guest = 0, active = 1, disable = 2, test = 3 };

    int userID = NoServerAccountId;  ///< server user id
    std::string name;
    std::string plate_code;
    std::string password;  ///< issued by the server as "user_ps", sent as "user_pas"
    std::string email;
    std::string phoneNumber;
    std::string bazarID;  ///< store account id
    std::string jwt;      ///< session token; empty when none
    account_status status = guest;
    std::string gender;  ///< "M" or "F", empty when not set
    int birthday = 0;    ///< year of birth, 0 when not set
};
JADDE_RECORD(UserAccount, userID, name, plate_code, password, email, phoneNumber, bazarID, jwt,
             status, gender, birthday)
