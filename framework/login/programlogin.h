#pragma once

#include "platform/db/connection.h"

#include <QString>

namespace zd {

class TActiveUser;
class TAppOptions;

// The condition on current accounts a user's filter gives: "KOD" + the special-code
// number + " = " (CARIISLEM 1) or " <> " + the quoted value; empty without a value.
QString CariFiltreText(int cariOzelKod, int cariIslem, const QString& cariOkDeger);

// What the user chose in the program login.
struct TProgramLoginChoice {
    int firmaId = -1;
    QString firmaAdi;
    int donemId = -1;
    QString donemAdi;      // the shown name of the chosen period
    QString donemText;     // the period box's text, remembered for the next login
    QString databaseAdi;   // the period database; empty when the company has none
    QString userName;
    QString password;
};

// Checks the user against TBLKULLANICILAR of the main database on conn. On success the
// options get the user, company, period and period database (and the options file the
// company, period text and user name for the next login), the active user the customer
// filter, back-dating right and module rights; true. A wrong name or password changes
// nothing and answers false. Database failures raise.
bool CheckProgramLogin(Connection& conn, const TProgramLoginChoice& choice, TAppOptions& options,
                       TActiveUser& activeUser);

}  // namespace zd
