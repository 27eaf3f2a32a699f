#pragma once
// The renderer's shaders. GLSL 330 core, written within GLSL ES 300 (explicit locations, no
// fixed-function state, precision statements), so that a phone build only swaps the version line.

namespace GlShaders {

// Lit meshes, instanced: one draw for every object that shows the same mesh with the same texture.
// Every face of the game's low-poly models has one flat normal, so lighting its corners lights the
// whole face exactly: the light and the fog are worked out per vertex, and a pixel only reads its
// colour (and texture), which keeps a full screen of ground cheap on a software renderer.
// The outline pass (built with OUTLINE defined) reuses it: the hull is pushed out along the
// smoothed normals and drawn in one colour with its front faces culled, so that only a rim shows
// around the model. A surface's overlay colour (a struck soldier's flash; untextured surfaces only)
// is laid over its lit colour, before the fog. The outline and the texture are variants of their
// own rather than switches: a software renderer runs every side of a switch for every vertex, and
// the painted parts' vertices are most of a frame's.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aSmoothNormal;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iTint;
layout(location = 10) in vec4 iUvTransform;
layout(location = 11) in vec3 iNormal0;
layout(location = 12) in vec3 iNormal1;
layout(location = 13) in vec3 iNormal2;
uniform mat4 uViewProj;
// 0 lit, 1 unlit (its vertex colour as it is).
uniform int uMode;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 normalMatrix = mat3(iNormal0, iNormal1, iNormal2);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef OUTLINE
    // The instance's texture transform carries the rim's width.
    vec3 s = normalMatrix * aSmoothNormal;
    float len = length(s);
    world.xyz += (len > 1e-6 ? s / len : vec3(0.0)) * iUvTransform.x;
    vec4 base = iTint;
    vec3 c = base.rgb;
#else
    vec4 base = aColor * iTint;
    vec3 c = base.rgb;
    if (uMode == 0) {
        vec3 n = normalize(normalMatrix * aNormal);
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        c = base.rgb * (ambient + uLightColor * diffuse);
    }
#ifdef TEXTURED
    vUv = aUv * iUvTransform.zw + iUvTransform.xy;
#else
    // Untextured, the instance's texture transform is its overlay colour instead.
    c = mix(c, iUvTransform.rgb * base.a, iUvTransform.a);
#endif
#endif
    if (uFog.y > uFog.x) {
        float f = clamp((length(world.xyz - uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        c = mix(c, uFogColor * base.a, f);
    }
    vColor = vec4(c, base.a);
    gl_Position = uViewProj * world;
}
)";

// The plain program for every painted part (and the outlines' rims), and one that reads a texture
// for the few that repeat a picture (the stream). A software renderer runs both sides of a choice
// made in the shader, so one program with a switch would sample a texture for every pixel of every
// model. With TEXTURED defined it multiplies in the material's picture.
inline constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)";

// The sky behind the world: a gradient by the height of the view direction.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision mediump float;
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
// The heights of the view direction between which the horizon turns into the top colour.
uniform vec2 uGradient;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float t = smoothstep(uGradient.x, uGradient.y, dir.y);
    fragColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
)";

// Soft round shadows on the ground, one instance each.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreRadius;
layout(location = 2) in float iAlpha;
uniform mat4 uViewProj;
out vec2 vCorner;
out float vAlpha;
void main() {
    vCorner = aCorner;
    vAlpha = iAlpha;
    vec3 p = iCentreRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCentreRadius.w;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
precision mediump float;
in vec2 vCorner;
in float vAlpha;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vAlpha * (1.0 - smoothstep(0.25, 1.0, d));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Billboards that always face the camera (confetti, sparks, coins in the air).
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iSpinShape;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
flat out int vShape;
void main() {
    float s = sin(iSpinShape.x), c = cos(iSpinShape.x);
    vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c);
    vec3 p = iCentreSize.xyz + (uCameraRight * r.x + uCameraUp * r.y) * iCentreSize.w * 0.5;
    vCorner = aCorner;
    vColor = iColor;
    vShape = int(iSpinShape.y + 0.5);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
flat in int vShape;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (vShape == 1) {
        // A round spark with a soft edge.
        a = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    } else if (vShape == 0) {
        // A paper strip of confetti: a rectangle twice as long as wide.
        a = step(abs(vCorner.y), 0.5);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb * vColor.a * a, vColor.a * a);
}
)";

// The canvas: pictures, text, and rounded boxes drawn exactly at their size. Positions are screen
// pixels (or world points for canvases in the world); vLocal is the point within the image's
// rectangle and the rectangle's size, in which the boxes and the fills are worked out.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aStyle;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec4 vShape;
out vec4 vStyle;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vStyle = aStyle;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Built in three variants. As it is: rounded boxes with their rims, bevels and soft shadows, and
// anything filled round a centre. With PICTURE or COLOUR defined: pictures or plain colours, cut
// by a fill that runs along one axis; most of what the canvas draws, and most of its pixels (a
// whole screen of colour behind the loading bar). A software renderer works out every branch of
// a shader for every pixel, so these go through the small variants rather than the box one.
inline constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec4 vShape;
in vec4 vStyle;
uniform sampler2D uTexture;
out vec4 fragColor;

#if defined(PICTURE) || defined(COLOUR)
void main() {
    vec2 t = vLocal.xy / max(vLocal.zw, vec2(1e-4));
    if (vStyle.z > 0.5 && vStyle.z < 1.5 && t.x > vStyle.w) discard;
    if (vStyle.z > 1.5 && t.y > vStyle.w) discard;
#ifdef PICTURE
    fragColor = texture(uTexture, vUv) * vColor;
#else
    fragColor = vColor;
#endif
}
#else

float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    vec2 t = vLocal.xy / max(vLocal.zw, vec2(1e-4));
    float method = vStyle.z;
    float amount = vStyle.w;
    if (method > 0.5 && method < 1.5 && t.x > amount) discard;
    if (method > 1.5 && method < 2.5 && t.y > amount) discard;
    if (method > 2.5) {
        // Radial: clockwise from the top.
        vec2 d = t - vec2(0.5);
        float angle = atan(d.x, d.y);
        if (angle < 0.0) angle += 6.2831853;
        if (angle > amount * 6.2831853) discard;
    }
    int kind = int(vShape.x + 0.5);
    if (kind == 0) {
        fragColor = texture(uTexture, vUv) * vColor;
        return;
    }
    if (kind == 3) {
        fragColor = vColor;
        return;
    }
    vec2 halfSize = vLocal.zw * 0.5;
    vec2 p = vLocal.xy - halfSize;
    float r = vShape.y < 0.0 ? min(halfSize.x, halfSize.y) : min(vShape.y, min(halfSize.x, halfSize.y));
    float d = RoundBox(p, halfSize, r);
    if (kind == 2) {
        float blur = max(vShape.z, 1.0);
        float a = 1.0 - smoothstep(-blur, blur, d);
        fragColor = vColor * a;
        return;
    }
    float aa = max(fwidth(d), 1e-4);
    float cover = clamp(0.5 - d / aa, 0.0, 1.0);
    if (cover <= 0.0) discard;
    vec3 base = vColor.rgb / max(vColor.a, 1e-4);
    base *= 1.0 + vStyle.x * (t.y - 0.5);
    float bevel = vShape.w;
    if (bevel > 0.0) {
        float top = RoundBox(p - vec2(0.0, bevel * 0.5), halfSize - vec2(0.0, bevel * 0.5), r);
        base = mix(base, base * 0.7, clamp(0.5 + top / aa, 0.0, 1.0));
    }
    float rim = vShape.z;
    if (rim > 0.0) base = mix(base, base * (1.0 - vStyle.y), clamp(0.5 + (d + rim) / aa, 0.0, 1.0));
    float a = vColor.a * cover;
    fragColor = vec4(base * a, a);
}
#endif
)";

}  // namespace GlShaders
