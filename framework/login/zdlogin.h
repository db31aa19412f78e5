#pragma once

#include "framework/login/login.h"
#include "framework/login/logindata.h"
#include "platform/db/connection.h"

class QComboBox;

namespace zd {

class TcxImageComboBox;

// The office program's login at start-up and at a company change: company, period and
// program language from its own connection to the main database, the user checked
// against TBLKULLANICILAR, and the options and the active user filled for the rest of
// the program. The language chosen is written back when the dialog goes, OK or not.
class TzdLoginForm : public TloginForm {
    Q_OBJECT
public:
    explicit TzdLoginForm(QWidget* parent = nullptr);
    ~TzdLoginForm() override;

    // What the dialog shows, from the main database (the show steps). Raises DbError when
    // the main database cannot be reached; the dialog must then not be shown.
    void LoadLoginData();

    void ConnectMainDatabase();
    // The periods of the company chosen in firmaAdiCB; the first one selected.
    void RefreshDonemler();
    void LoadLanguageList();
    bool CheckLogin() override;

    QComboBox* firmaKoduCB;
    QComboBox* firmaAdiCB;
    QComboBox* donemCB;
    TcxImageComboBox* langs;
    Connection conn;

private:
    void FirmaChanged(QComboBox* source);
    void LangsClick();
    int ChosenFirmaId() const;

    QList<TFirmaItem> FFirmalar;
    QList<TDonemItem> FDonemler;
    bool FLanguagesLoaded = false;
};

// The program login (at start-up, and always on top at a company change); true when it
// closed with OK. A main database that cannot be reached is shown as an error and answers false.
bool RunProgramLogin(bool alwaysOnTop = false);

}  // namespace zd
