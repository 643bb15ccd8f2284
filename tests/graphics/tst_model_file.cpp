// Reading the 3-D model with assimp: the module's own liti8.x keeps its left-handed axes,
// clockwise faces and texture orientation; textures are found case-blind and a missing one
// leaves its part untextured; a file that is not a model is refused with a reason.
#include <QTemporaryDir>
#include <QtTest>

#include "graphics/model_file.h"

namespace {
const QString BinDir = QStringLiteral(TORVIK_BIN_DIR);
const QStringList ModelFiles = {"liti8.x", "pellix_board.bmp", "pellix_chip.bmp",
                                "pellix_connector.bmp", "pellix_axes.bmp"};

struct Extent {
    float lo[3] = {1e9f, 1e9f, 1e9f};
    float hi[3] = {-1e9f, -1e9f, -1e9f};
};
Extent extent(const ModelPart& p) {
    Extent e;
    for (size_t i = 0; i < p.vertices.size(); i += 5)
        for (int k = 0; k < 3; ++k) {
            e.lo[k] = std::min(e.lo[k], p.vertices[i + k]);
            e.hi[k] = std::max(e.hi[k], p.vertices[i + k]);
        }
    return e;
}
}  // namespace

class TestModelFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    void copyModel(const QStringList& files) {
        for (const QString& f : files) {
            QFile::remove(m_dir.filePath(f));
            QVERIFY(QFile::copy(BinDir + "/" + f, m_dir.filePath(f)));
        }
    }

private slots:
    void init() {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void ourModelHasItsFourPartsTextured() {
        QString error;
        const auto model = loadModelFile(BinDir + "/liti8.x", BinDir, &error);
        QVERIFY2(model, qPrintable(error));
        QCOMPARE(model->parts.size(), size_t(4));
        const char* const textures[4] = {"pellix_board.bmp", "pellix_chip.bmp",
                                         "pellix_connector.bmp", "pellix_axes.bmp"};
        // Boxes of 12 triangles; the axis marks are three boxes and three 6-face heads.
        const size_t indices[4] = {36, 36, 36, 3 * (36 + 18)};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(model->parts[i].textureName, QString::fromLatin1(textures[i]));
            QVERIFY(!model->parts[i].texture.isNull());
            QCOMPARE(model->parts[i].indices.size(), indices[i]);
        }
        QCOMPARE(model->parts[0].texture.size(), QSize(256, 512));
    }

    void ourModelKeepsTheWindowsAxes() {
        const auto model = loadModelFile(BinDir + "/liti8.x", BinDir);
        QVERIFY(model);
        // Board: 0.9 wide (x), 0.1 thick (y), 1.6 long (z).
        const Extent board = extent(model->parts[0]);
        QVERIFY(qFuzzyCompare(board.hi[0] - board.lo[0], 0.9f));
        QVERIFY(qFuzzyCompare(board.hi[1] - board.lo[1], 0.1f));
        // The axis marks: X forward to +z (into the screen), Y to +x, Z down to -y. A file
        // read right-handed would put the forward arrow at -z.
        const Extent axes = extent(model->parts[3]);
        QVERIFY(qAbs(axes.hi[2] - 0.92f) < 1e-4);
        QVERIFY(qAbs(axes.hi[0] - 0.90f) < 1e-4);
        QVERIFY(qAbs(axes.lo[1] + 0.82f) < 1e-4);
        QVERIFY(axes.lo[2] > -0.1f);
    }

    void ourModelsFacesAreClockwiseAndItsPicturesUpright() {
        const auto model = loadModelFile(BinDir + "/liti8.x", BinDir);
        QVERIFY(model);
        const ModelPart& board = model->parts[0];
        const auto vertex = [&](quint32 i) { return &board.vertices[5 * i]; };
        int topTriangles = 0;
        for (size_t t = 0; t < board.indices.size(); t += 3) {
            const float* a = vertex(board.indices[t]);
            const float* b = vertex(board.indices[t + 1]);
            const float* c = vertex(board.indices[t + 2]);
            if (a[1] < 0.049f || b[1] < 0.049f || c[1] < 0.049f) continue;
            ++topTriangles;
            // Clockwise seen from above in left-handed axes: (b - a) x (c - a) points up.
            const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            QVERIFY(e1[2] * e2[0] - e1[0] * e2[2] > 0);
            // The picture's top row (v near 0) lies along the front edge (z = 0.8).
            for (const float* p : {a, b, c}) {
                if (p[2] > 0.79f) QVERIFY(p[4] < 0.05f);
                if (p[2] < -0.79f) QVERIFY(p[4] > 0.8f);
            }
        }
        QCOMPARE(topTriangles, 2);
    }

    void missingTextureLeavesOnlyThatPartUntextured() {
        copyModel({"liti8.x", "pellix_board.bmp", "pellix_connector.bmp", "pellix_axes.bmp"});
        QFile(m_dir.filePath("pellix_axes.bmp")).resize(10);  // unreadable
        const auto model = loadModelFile(m_dir.filePath("liti8.x"), m_dir.path());
        QVERIFY(model);
        QVERIFY(!model->parts[0].texture.isNull());
        QVERIFY(model->parts[1].texture.isNull());  // missing
        QCOMPARE(model->parts[1].textureName, QStringLiteral("pellix_chip.bmp"));
        QVERIFY(!model->parts[2].texture.isNull());
        QVERIFY(model->parts[3].texture.isNull());  // unreadable
        QCOMPARE(model->parts[1].indices.size(), size_t(36));
    }

    void namesFromWindowsAreFoundCaseBlind() {
        copyModel(ModelFiles);
        QVERIFY(QFile::rename(m_dir.filePath("pellix_chip.bmp"), m_dir.filePath("PELLIX_Chip.BMP")));
        QVERIFY(QFile::rename(m_dir.filePath("liti8.x"), m_dir.filePath("LITI8.X")));
        QDir(m_dir.path()).mkdir("Tex");
        QVERIFY(QFile::rename(m_dir.filePath("pellix_axes.bmp"), m_dir.filePath("Tex/axes.bmp")));
        QCOMPARE(findFileCaseBlind(m_dir.path(), "liti8.x"), m_dir.filePath("LITI8.X"));
        QCOMPARE(findFileCaseBlind(m_dir.path(), "tex\\AXES.bmp"), m_dir.filePath("Tex/axes.bmp"));
        const auto model = loadModelFile(findFileCaseBlind(m_dir.path(), "liti8.x"), m_dir.path());
        QVERIFY(model);
        QVERIFY(!model->parts[1].texture.isNull());
    }

    void anotherFormatIsTurnedLeftHanded() {
        // A right-handed obj triangle facing +z (counter-clockwise seen from +z).
        QFile obj(m_dir.filePath("tri.obj"));
        QVERIFY(obj.open(QIODevice::WriteOnly));
        obj.write("v 0 0 0.5\nv 1 0 0.5\nv 0 1 0.5\nf 1 2 3\n");
        obj.close();
        const auto model = loadModelFile(obj.fileName(), m_dir.path());
        QVERIFY(model);
        QCOMPARE(model->parts.back().indices.size(), size_t(3));
        const auto& v = model->parts.back().vertices;
        QCOMPARE(v[2], -0.5f);  // z turned for the left-handed window
    }

    void filesThatAreNoModelAreRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a model at all \xff", 24);
        QTest::newRow("materials only")
            << QByteArray("xof 0303txt 0032\nMaterial m { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }\n");
    }
    void filesThatAreNoModelAreRefused() {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath("liti8.x");
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QString error;
        QVERIFY(!loadModelFile(path, m_dir.path(), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestModelFile)
#include "tst_model_file.moc"
