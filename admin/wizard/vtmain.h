#pragma once

#include "admin/wizard/wizardbuild.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace zd {

// The set-up wizard: the server and login of an installation and its main database, built
// from nothing or brought up to date; the options take the new connection at once.
class TvtmainForm : public QDialog {
    Q_OBJECT
public:
    explicit TvtmainForm(QWidget* parent = nullptr);

    // Enters the page through the page-flow rule.
    void EnterPage(int requested);
    int CurrentPage() const;
    // The choices of the pages as they stand.
    TWizardSettings Settings() const;

    void nextBtnClick();
    void prevBtnClick();
    void SpeedButton1Click();
    void BitBtn1Click();
    void startBtnClick();

    QLabel* titleLabel;
    QLabel* subTitle;
    QLabel* sidePicture;
    QStackedWidget* wzPages;
    QLabel* welcomeText;
    QButtonGroup* serverType;
    QComboBox* MSSQLserverNames;
    QToolButton* SpeedButton1;
    QLineEdit* MSSQLuserName;
    QLineEdit* MSSQLPassword;
    QLineEdit* MSSQLDBName;
    QCheckBox* MSSQLOSAuthent;
    QPushButton* BitBtn1;
    QLineEdit* SQLiteDBName;
    QButtonGroup* islem;
    QPushButton* startBtn;
    QLabel* ErrLabel;
    QPushButton* prevBtn;
    QPushButton* nextBtn;
    QPushButton* cancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* NewPage(const char* name);
    void UpdateStart();
};

}  // namespace zd
