#pragma once

#include "framework/messages/taskdialoglayout.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPushButton;

namespace zd {

// The painted header of the framework's dialogs: large icon, bold header line, a remark
// under it and the separator of the button area at the bottom. Fills its parent.
class TPanelEx : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Header READ Header WRITE SetHeader)
    Q_PROPERTY(QString Remark READ Remark WRITE SetRemark)

public:
    explicit TPanelEx(QWidget* parent = nullptr);

    static QFont DefaultHeaderFont();  // Tahoma 12 bold
    static QFont DefaultRemarkFont();  // Arial 8

    const QPixmap& Glyph() const { return FBitmap; }
    void SetGlyph(const QPixmap& glyph);
    int ButtonPanelHeight() const { return FButtonPanelHeight; }
    void SetButtonPanelHeight(int height);
    const QFont& HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const QFont& font);
    const QFont& RemarkFont() const { return FRemarkFont; }
    void SetRemarkFont(const QFont& font);
    const QString& Header() const { return FHeader; }
    void SetHeader(const QString& header);
    const QString& Remark() const { return FRemark; }
    void SetRemark(const QString& remark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap FBitmap;
    int FButtonPanelHeight = 60;
    QFont FHeaderFont;
    QFont FRemarkFont;
    QString FHeader;
    QString FRemark;
};

// The client area of the task dialog: the header panel with content and footer.
class TTaskPanelEx : public TPanelEx {
    Q_OBJECT

public:
    explicit TTaskPanelEx(QWidget* parent = nullptr);

    const QPixmap& FooterGlyph() const { return FFooterBitmap; }
    void SetFooterGlyph(const QPixmap& glyph);
    const QString& Footer() const { return FFooter; }
    void SetFooter(const QString& footer);
    const QString& Content() const { return FContent; }
    void SetContent(const QString& content);
    const QString& Verify() const { return FVerify; }
    void SetVerify(const QString& verify);

    QFont ContentFont() const;  // the header's typeface at 9 points

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap FFooterBitmap;
    QString FFooter;
    QString FContent;
    QString FVerify;
};

class TZDTaskDialog;

// The window of one task dialog while it runs; answered only through its buttons
// (Escape and closing the window press the rightmost one).
class TZDTaskDialogForm : public QDialog {
    Q_OBJECT

public:
    TZDTaskDialogForm(TZDTaskDialog& dialog, QWidget* parent);

    TTaskPanelEx* Panel() const { return m_panel; }
    const QList<QPushButton*>& Buttons() const { return m_buttons; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Answer(int index);

    TZDTaskDialog& m_dialog;
    TTaskPanelEx* m_panel;
    QList<QPushButton*> m_buttons;
};

// The message box of the desktop programs: fill it, Execute it once, read the results.
class TZDTaskDialog {
public:
    explicit TZDTaskDialog(QWidget* owner = nullptr);

    int AddExtraHeight = 0;
    QString Radios;      // one caption per line
    QString Footer;
    QString Content;
    QString Inst;
    QString Buttons;     // one caption per line, in order
    QString Verify;
    QString Remark;
    QString CheckBoxes;  // one caption per line
    QString FooterLink;
    QString Caption;     // the window title: the application title unless set
    bool VerifyChecked = false;
    int Tag = 0;         // index of the pressed button
    int RadioValue = -1; // in: shown selected; out: selected, -1 for none
    int CheckValue = -1; // in: bit mask shown ticked; out: mask ticked, -1 for none
    int ButtonWidth = 75;
    QPixmap Glyph;
    QPixmap FooterGlyph;

    // The window while Execute runs, else nullptr.
    TZDTaskDialogForm* TaskDialogForm() const { return m_form; }
    QWidget* Owner() const { return m_owner; }

    TaskDialogInput Input() const;
    // The layout with the fonts the window draws with.
    TaskDialogLayout Layout() const;

    // Runs the window modally through the presenter; returns Tag.
    int Execute();

private:
    QWidget* m_owner;
    TZDTaskDialogForm* m_form = nullptr;
};

// Measures as the task dialog draws: Tahoma 9 for the body, the panel's header and remark
// fonts.
TextMeasure TaskDialogMeasure(const QFont& headerFont, const QFont& remarkFont);

}  // namespace zd
