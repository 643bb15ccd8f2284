/*
 * Loads a 3-D model through assimp into ModelData, with one ModelPart per material holding its
 * diffuse colour, its texture and the triangles of every mesh that uses it. loadModelFile reads
 * and post-processes the scene. readMaterial takes each texture from the scene or from disk
 * through findFileCaseBlind. appendMesh adds interleaved vertices and rebased indices. A scene
 * with no triangle at all is refused.
 */
#include "graphics/model_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

bool ModelData::hasTriangles() const {
    for (const ModelPart& p : parts)
        if (!p.indices.empty()) return true;
    return false;
}

QString findFileCaseBlind(const QString& dir, const QString& name) {
    QString relative = name;
    // Backslash separators become slashes so that QFileInfo, QDir and the split below can read the
    // name.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(relative).isAbsolute()) return relative;
    const QString exact = QDir(dir).filePath(relative);
    // The exact spelling is tried first; otherwise the walk can find "LITI8.X" when asked for
    // "liti8.x".
    if (QFileInfo::exists(exact)) return exact;
    // Walk the path one component at a time, matching each without regard to case.
    QDir at(dir);
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const QStringList entries =
            at.entryList(last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
        auto hit = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
            return e.compare(parts[i], Qt::CaseInsensitive) == 0;
        });
        // When a component has no match, the exact path comes back as if no search had been made.
        if (hit == entries.end()) return exact;
        if (last) return at.filePath(*hit);
        at.cd(*hit);
    }
    return exact;
}

namespace {

QImage embeddedTexture(const aiScene& scene, const char* name) {
    // The texel data belongs to the importer's scene, so both returns below produce an image of
    // their own.
    const aiTexture* t = scene.GetEmbeddedTexture(name);
    if (!t) return {};
    if (t->mHeight == 0)  // a compressed file (png, jpg ...) of mWidth bytes
        return QImage::fromData(reinterpret_cast<const uchar*>(t->pcData), int(t->mWidth));
    // aiTexel is b, g, r, a: QImage's ARGB32 on a little-endian machine.
    return QImage(reinterpret_cast<const uchar*>(t->pcData), int(t->mWidth), int(t->mHeight),
                  QImage::Format_ARGB32)
        .copy();
}

ModelPart readMaterial(const aiScene& scene, const aiMaterial& m, const QString& textureDir) {
    ModelPart part;
    // When the material has no diffuse colour, the part stays opaque white.
    aiColor4D diffuse(1, 1, 1, 1);
    if (m.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) == AI_SUCCESS)
        part.diffuse = {diffuse.r, diffuse.g, diffuse.b, diffuse.a};
    aiString file;
    // Only the first diffuse texture is used, and an empty name leaves the part untextured.
    if (m.GetTexture(aiTextureType_DIFFUSE, 0, &file) == AI_SUCCESS && file.length > 0) {
        part.textureName = QString::fromUtf8(file.C_Str());
        // A name starting with '*' refers to a texture embedded in the file; any other name is a
        // file looked up in textureDir.
        if (file.C_Str()[0] == '*')
            part.texture = embeddedTexture(scene, file.C_Str());
        else
            part.texture = QImage(findFileCaseBlind(textureDir, part.textureName));
    }
    return part;
}

void appendMesh(ModelPart& part, const aiMesh& mesh) {
    // Each vertex is five floats (x, y, z, u, v), so base is the number of vertices already in the
    // part. For example, after a 24-vertex mesh, the next mesh's index 0 becomes 24.
    const auto base = quint32(part.vertices.size() / 5);
    // Without a first texture-coordinate set, u and v are written as 0.
    const aiVector3D* uv = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0] : nullptr;
    part.vertices.reserve(part.vertices.size() + 5 * mesh.mNumVertices);
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        const aiVector3D& p = mesh.mVertices[i];
        part.vertices.insert(part.vertices.end(),
                             {p.x, p.y, p.z, uv ? uv[i].x : 0.f, uv ? uv[i].y : 0.f});
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) continue;  // points and lines left by triangulation
        for (unsigned k = 0; k < 3; ++k) part.indices.push_back(base + face.mIndices[k]);
    }
}

}  // namespace

std::optional<ModelData> loadModelFile(const QString& path, const QString& textureDir,
                                       QString* error) {
    Assimp::Importer importer;
    // assimp turns every format right-handed; ConvertToLeftHanded gives a .x file back its
    // own axes, texture coordinates and clockwise winding, and turns right-handed formats
    // into the window's left-handed ones. Node transforms are applied to the vertices.
    const aiScene* scene = importer.ReadFile(
        QFile::encodeName(path).toStdString(),
        aiProcess_Triangulate | aiProcess_PreTransformVertices | aiProcess_ConvertToLeftHanded |
            aiProcess_SortByPType);
    // An incomplete scene is refused like a failed read, and error, when given, receives assimp's
    // reason.
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        if (error) *error = QString::fromUtf8(importer.GetErrorString());
        return std::nullopt;
    }
    ModelData model;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i)
        model.parts.push_back(readMaterial(*scene, *scene->mMaterials[i], textureDir));
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh& mesh = *scene->mMeshes[i];
        // A mesh whose material index is out of range is left out, not appended.
        if (mesh.mMaterialIndex < model.parts.size()) appendMesh(model.parts[mesh.mMaterialIndex], mesh);
    }
    if (!model.hasTriangles()) {
        if (error) *error = QStringLiteral("no triangles");
        return std::nullopt;
    }
    return model;
}
