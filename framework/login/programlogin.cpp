/*
 * Logs a user in to the program and spreads the result over the options, the options file and the
 * active user. The row and the rights are both read before the first setter runs, so a failed
 * query leaves those three as they were.
 */
#include "framework/login/programlogin.h"

#include "framework/core/appoptions.h"
#include "framework/core/userrights.h"
#include "framework/login/userlookup.h"
#include "platform/text/sqltext.h"

namespace zd {

QString CariFiltreText(int cariOzelKod, int cariIslem, const QString& cariOkDeger)
{
    if (cariOkDeger.isEmpty())
        return {};
    // For example 3, 1, O'Brien gives KOD3 = 'O''Brien'. Every cariIslem other than 1 gives <>.
    return QStringLiteral("KOD") + QString::number(cariOzelKod)
         + (cariIslem == 1 ? QStringLiteral(" = ") : QStringLiteral(" <> ")) + QuotedStr(cariOkDeger);
}

bool CheckProgramLogin(Connection& conn, const TProgramLoginChoice& choice, TAppOptions& options,
                       TActiveUser& activeUser)
{
    // The row comes back with ID at 0 and these columns after it in this order: FULLNAME at 1 up
    // to GERIYEDONUKISLEM at 5. Reordering them shifts the at() calls below.
    const TUserTable users{QStringLiteral("TBLKULLANICILAR"),
                           QStringLiteral("USERNAME"),
                           QStringLiteral("PASS"),
                           {QStringLiteral("FULLNAME"), QStringLiteral("CARIOZELKOD"), QStringLiteral("CARIOKDEGER"),
                            QStringLiteral("CARIISLEM"), QStringLiteral("GERIYEDONUKISLEM")},
                           {},
                           {}};
    const std::optional<QVariantList> row = FindLoginRow(conn, users, choice.userName, choice.password);
    if (!row)
        return false;
    const int userId = row->at(0).toInt();
    const ResultSet rights = conn.Fetch(QStringLiteral("Select MODULID, YETKI from TBLYETKILER WHERE USERID = :USERID"),
                                        {{QStringLiteral("USERID"), userId}});

    options.SetUser(row->at(1).toString());
    options.SetUserID(userId);
    options.SetFirma(choice.firmaAdi);
    options.SetFirmaID(choice.firmaId);
    options.SetDonem(choice.donemAdi);
    options.SetDonemID(choice.donemId);
    options.SetFirmaDatabase(choice.databaseAdi);

    // The file remembers the name as typed, while SetUser above took FULLNAME.
    TBaseReaderWriter* rw = options.ReaderWriter();
    rw->WriteInteger(QStringLiteral("SERVER"), QStringLiteral("FIRMAID"), choice.firmaId);
    rw->WriteString(QStringLiteral("SERVER"), QStringLiteral("DONEM"), choice.donemText);
    rw->WriteString(QStringLiteral("SERVER"), QStringLiteral("LASTUSERNAME"), choice.userName);

    activeUser.SetGeriyeDonukIslem(row->at(5).toInt() == 1);
    activeUser.SetCariFiltre(CariFiltreText(row->at(2).toInt(), row->at(4).toInt(), row->at(3).toString()));
    TUserRightList& list = activeUser.RightList();
    // Without the reset, the rights of a user who logged in earlier would stay beside the new
    // ones.
    list.Reset();
    for (const QVariantList& right : rights.rows)
        list.AddRight(right.at(0).toInt(), right.at(1).toInt());
    return true;
}

}  // namespace zd
