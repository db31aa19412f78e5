#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/yaziciport.h"

class QLineEdit;

namespace zd {

// "Detaylı Faaliyet Raporu": the port and the name for the heading, then every sales document
// with its lines and the day's totals, written line by line to the printer.
class CDetayliSatisRaporu : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10039;
    static constexpr int kIdPort = 10184;
    static constexpr int kIdPersonel = 10195;
    static constexpr int kIdYazdir = 10275;

    explicit CDetayliSatisRaporu(QWidget* parent = nullptr);

    CYaziciPort& Yazici() { return m_yazici; }

    // Nothing is sent while the port field is empty.
    void Yazdir();

protected:
    void OnInitDialog() override;

private:
    QLineEdit* m_port;
    QLineEdit* m_personel;
    CYaziciPort m_yazici;
};

} // namespace zd
