// The files a lost link leaves behind: one per data set measured, in the CSV
// exports' bytes, under new names with the date and time.
#include "export/SauvegardeMesures.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelvaro {
namespace {

// A fixed moment, which gives every name below the prefix "Zelvaro 2025-03-14 10h05m09".
const QDateTime kMoment(QDate(2025, 3, 14), QTime(10, 5, 9));

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    // An unreadable file reads as "(absent)", so a missing file shows up clearly in the failure
    // message.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// Values built with e are written with no decimal part (415), while values built with r keep one
// even when whole (r(1.0) is written 1,0).
Nombre r(double v) { return Nombre::reel(v); }
Nombre e(int v) { return Nombre{double(v), true}; }

MesuresASauver toutes()
{
    MesuresASauver m;
    m.spectre = {{e(415), r(0.12)}, {e(445), Nombre::entierZero()}, {e(480), r(1.0)}};
    // The third standard was measured before its concentration was typed.
    m.etalons = {{r(0.001), r(0.101)}, {r(2.5e-3), r(0.25)}, {std::nullopt, r(0.45)}, {r(0.00005), r(0)}};
    // A missing concentration leaves the first field empty, as in the row ";0".
    m.inconnues = {{r(0.5), r(0.25)}, {std::nullopt, Nombre::entierZero()}};
    m.cinetique = {{e(30), r(0.1)}, {e(60), r(0.0)}, {e(90), Nombre::entierZero()}};
    return m;
}

TEST(SauvegardeMesures, EachMeasuredSetInItsOwnFileInTheExportsBytes)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString dossier = racine.filePath("Documents"); // missing until the first file
    const ResultatSauvegarde r = sauvegarderMesures(toutes(), dossier, kMoment);
    EXPECT_TRUE(r.complete);
    // The folder is created and each name is the prefix plus the data set's name.
    const QString debut = dossier + "/Zelvaro 2025-03-14 10h05m09 ";
    ASSERT_EQ(r.fichiers, QStringList({debut + "spectre.csv", debut + QString::fromUtf8("étalons.csv"),
                                       debut + "cuves inconnues.csv", debut + QString::fromUtf8("cinétique.csv")}));
    // Each file has a header line, a units line, then one row per point, with fields split by ";",
    // a decimal comma and CRLF line endings. For example, 2.5e-3 is written 0,0025 and 0.00005 is
    // written 5e-05.
    EXPECT_EQ(lire(r.fichiers[0]), "Lambda;A\r\nnm;\r\n415;0,12\r\n445;0\r\n480;1,0\r\n");
    EXPECT_EQ(lire(r.fichiers[1]), "C;A\r\nmol/L;\r\n0,001;0,101\r\n0,0025;0,25\r\n;0,45\r\n5e-05;0,0\r\n");
    EXPECT_EQ(lire(r.fichiers[2]), "C;A\r\nmol/L;\r\n0,5;0,25\r\n;0\r\n");
    EXPECT_EQ(lire(r.fichiers[3]), "t;A\r\ns;\r\n30;0,1\r\n60;0,0\r\n90;0\r\n");
    // Nothing but the four files: no temporary left beside them.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST(SauvegardeMesures, OnlyWhatWasMeasuredAndNothingWhenNothingWas)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    MesuresASauver m;
    const QString absent = racine.filePath("Documents");
    // With nothing measured, the save writes nothing, makes no folder, and still reports itself
    // complete.
    ResultatSauvegarde r = sauvegarderMesures(m, absent, kMoment);
    EXPECT_TRUE(r.fichiers.isEmpty());
    EXPECT_TRUE(r.complete);
    EXPECT_FALSE(QDir(absent).exists()) << "no folder made for nothing";

    // With only kinetics measured, the save writes only the kinetics file.
    m.cinetique = toutes().cinetique;
    r = sauvegarderMesures(m, racine.path(), kMoment);
    EXPECT_EQ(r.fichiers, QStringList({racine.filePath(QString::fromUtf8("Zelvaro 2025-03-14 10h05m09 cinétique.csv"))}));
}

TEST(SauvegardeMesures, AnExistingFileIsNeverReplaced)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString sujet = QString::fromUtf8("cinétique");
    for (int rang : {1, 2}) {
        QFile f(racine.filePath(nomSauvegarde(sujet, kMoment, rang)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    MesuresASauver m;
    m.cinetique = toutes().cinetique;
    const ResultatSauvegarde r = sauvegarderMesures(m, racine.path(), kMoment);
    EXPECT_TRUE(r.complete);
    // The save moves on to rank 3, adding " (3)", and leaves both older files as they were.
    ASSERT_EQ(r.fichiers, QStringList({racine.filePath(QString::fromUtf8("Zelvaro 2025-03-14 10h05m09 cinétique (3).csv"))}));
    EXPECT_EQ(lire(r.fichiers[0]), "t;A\r\ns;\r\n30;0,1\r\n60;0,0\r\n90;0\r\n");
    EXPECT_EQ(lire(racine.filePath(nomSauvegarde(sujet, kMoment))), "ancien");
    EXPECT_EQ(lire(racine.filePath(nomSauvegarde(sujet, kMoment, 2))), "ancien");
}

TEST(SauvegardeMesures, AFolderThatCannotBeWrittenReportsNothingWritten)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    QFile fichier(racine.filePath("Documents"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    // A folder inside a file: neither it nor anything in it can be made, even as root.
    for (const QString &dossier : {racine.filePath("Documents"), racine.filePath("Documents/Mesures")}) {
        SCOPED_TRACE(dossier.toStdString());
        const ResultatSauvegarde r = sauvegarderMesures(toutes(), dossier, kMoment);
        EXPECT_TRUE(r.fichiers.isEmpty());
        // A failure reports no files and an incomplete save.
        EXPECT_FALSE(r.complete);
    }
}

} // namespace
} // namespace zelvaro
