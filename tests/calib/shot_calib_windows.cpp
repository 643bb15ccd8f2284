// Pictures of the calibration windows reached from Torvik's main window, for a person to look
// at: dialog1.png, hmc5883_calib.png (with the module's extremes), dataview_set.png,
// dialog2.png, about_torvik.png and about_vantor.png in $TORVIK_SCREENSHOTS. Not a test.
#include <QAction>
#include <QtTest>

#include "calib/about.h"
#include "calib/dataview_set.h"
#include "calib/dialog1.h"
#include "calib/dialog2.h"
#include "calib/hmc5883_calib.h"
#include "support/screenshots.h"
#include "support_calib_osc.h"

class ShotCalibWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> f;

    bool save(QWidget& w, const char* name) { return Screenshots::save(w, QLatin1String(name)); }

private slots:
    void init() { f = TorvikOsc::started(); }
    void cleanup() { f.reset(); }

    void magnetometerCalibration() {
        f->connectPort();
        f->click("Command2");  // "磁标定"
        QVERIFY(save(f->osc->dialog1(), "dialog1.png"));
        f->osc->dialog1().OKButton->click();
        f->port->push(CalibFrames::magRange("02338123013D81F0021A8165"));
        VirtualTime::advance(50);
        QVERIFY(save(f->osc->hmcCalib(), "hmc5883_calib.png"));
    }

    void resolutions() {
        f->click("Command7");  // "配置"
        QVERIFY(save(f->osc->dataviewSet(), "dataview_set.png"));
    }

    void gyroZeroAndAbout() {
        f->click("Command1");  // "标零偏"
        QVERIFY(save(f->osc->dialog2(), "dialog2.png"));
        f->control<QAction>("About_P")->trigger();
        QVERIFY(save(f->osc->aboutWindow(), "about_torvik.png"));
        about vantor(ProgramVariant::Vantor);
        QVERIFY(save(vantor, "about_vantor.png"));
    }
};

QTEST_MAIN(ShotCalibWindows)
#include "shot_calib_windows.moc"
