#pragma once
// Reading the 3-D window's model with assimp: any format it reads (DirectX .x as the module's
// own model is, obj, glTF ...), in the window's left-handed axes, one part per material.
// Pure data, no OpenGL: the window hands the parts to its drawing surface once per load.
#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <vector>

struct ModelPart {
    // The material's diffuse colour (its ambient colour is the same; the window is unlit).
    std::array<float, 4> diffuse{1, 1, 1, 1};
    QString textureName;  // as the model names it; empty for none
    QImage texture;       // null when there is none or its file is missing or unreadable
    std::vector<float> vertices;  // x, y, z, u, v per vertex (v = 0 at the picture's top)
    std::vector<quint32> indices;  // triangles
};

struct ModelData {
    std::vector<ModelPart> parts;  // one per material, in material order
    [[nodiscard]] bool hasTriangles() const;
};

// Reads the model at `path`; texture files are looked up in `textureDir`. Nothing when the
// file cannot be read or holds no triangles; `error` then says why.
[[nodiscard]] std::optional<ModelData> loadModelFile(const QString& path, const QString& textureDir,
                                                     QString* error = nullptr);

// A file of `dir` by name: the exact name, else the one that differs only in case (models
// made on Windows name their textures case-blind, often with backslashes).
[[nodiscard]] QString findFileCaseBlind(const QString& dir, const QString& name);
