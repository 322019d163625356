#pragma once
// GLSL sources of the renderer's programs, without the version line (see GlProgram.h).
namespace ls::shaders {

// Instanced meshes: per-instance model matrix, normal matrix, colour and material (texture
// repeats, rim strength). Lighting (one sun, a hemisphere ambient, a rim edge light),
// exponential squared fog and the camera tint are worked out per vertex, so a software
// rasteriser mostly interpolates colours; per pixel there is at most one texture look-up and
// one shadow-map look-up. Built in variants by the defines LIT, SHADOW (sun shadows on a lit
// variant), SHADOW_PER_VERTEX (the shadow map looked up at the vertices instead of per pixel),
// TEXTURED, FADE (the texture mixed with its average colour) and MIX (fog and/or tint).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iMaterial;  // texture repeats u, v; rim strength; share of uTextureMean
layout(location = 12) in vec4 aColor;     // the mesh's own colouring
uniform mat4 uViewProj;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform vec3 uFogColor;
uniform float uFogDensity;  // 0: no fog
uniform vec4 uTint;         // rgb laid over the result with strength a
uniform vec3 uCameraPosition;
uniform mat4 uShadowMatrix;    // world to shadow-map coordinates
uniform float uShadowOffset;   // receivers look up a point this far out along their normal
uniform float uShadowStrength; // share of the sunlight a shadow takes away
out vec4 vColor;
out vec4 vMix;  // final rgb = rgb * vMix.a + vMix.rgb
out vec2 vUv;
#if FADE
out float vAverage;  // how much of the texture's average colour replaces its texels
#endif
#if SHADOW && SHADOW_PER_VERTEX
uniform sampler2DShadow uShadowMap;
#elif SHADOW
out vec3 vSun;     // sunlight that the shadow map may take away
out vec3 vShadow;  // shadow-map coordinate
#endif
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec4 color = iColor * aColor;
#if LIT
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 sun = uSunColor * max(dot(n, uSunDirection), 0.0);
    float facing = max(dot(n, normalize(uCameraPosition - world.xyz)), 0.0);
    vec3 rim = uRimColor * (iMaterial.z * pow(1.0 - facing, 3.0));
#if SHADOW && SHADOW_PER_VERTEX
    float lit = texture(uShadowMap, (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz);
    color.rgb = color.rgb * (ambient + sun * (1.0 - uShadowStrength * (1.0 - lit))) + rim;
#elif SHADOW
    vSun = color.rgb * sun * uShadowStrength;
    color.rgb = color.rgb * (ambient + sun * (1.0 - uShadowStrength)) + rim;
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
#else
    color.rgb = color.rgb * (ambient + sun) + rim;
#endif
#endif
    vColor = color;
#if MIX
    float d = uFogDensity * length(world.xyz - uCameraPosition);
    float f = clamp(exp(-d * d), 0.0, 1.0);
    float keep = 1.0 - uTint.a;
    vMix = vec4(uFogColor * ((1.0 - f) * keep) + uTint.rgb * uTint.a, f * keep);
#else
    vMix = vec4(0.0, 0.0, 0.0, 1.0);
#endif
    vUv = aUv * iMaterial.xy;
#if FADE
    vAverage = iMaterial.w;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
in vec4 vMix;
in vec2 vUv;
#if FADE
in float vAverage;
uniform vec4 uTextureMean;
#endif
#if SHADOW && !SHADOW_PER_VERTEX
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
#if SHADOW && !SHADOW_PER_VERTEX
    color.rgb += vSun * texture(uShadowMap, vShadow);
#endif
#if TEXTURED
#if FADE
    color *= mix(texture(uTexture, vUv), uTextureMean, vAverage);
#else
    color *= texture(uTexture, vUv);
#endif
#endif
#if MIX
    color.rgb = color.rgb * vMix.a + vMix.rgb;
#endif
    fragColor = color;
}
)";

// Shadow casters: depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// Sky gradient by view direction (top above, horizon at eye level, bottom below), drawn as a
// screen-covering grid whose vertices carry the colour; aGrid is the NDC position.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aGrid;
uniform mat4 uInverseViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec4 uTint;
out vec3 vColor;
void main() {
    vec4 nearPoint = uInverseViewProj * vec4(aGrid, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(aGrid, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uBottom, pow(-dir.y, 0.4));
    vColor = mix(sky, uTint.rgb, uTint.a);
    gl_Position = vec4(aGrid, 1.0, 1.0);  // on the far plane, behind everything
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Flat colour triangles: after-render lists (world space) and camera tints (clip space). With
// TEXTURED, a repeating texture times the colour (the gradients of the unwrapped coordinates
// keep the wrap seam free of a line of the smallest mip).
inline constexpr const char* kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
#if TEXTURED
layout(location = 1) in vec2 aUv;
out vec2 vUv;
#endif
void main() {
    gl_Position = uMatrix * vec4(aPosition, 1.0);
#if TEXTURED
    vUv = aUv;
#endif
}
)";

inline constexpr const char* kColorFragment = R"(
uniform vec4 uColor;
#if TEXTURED
uniform sampler2D uTexture;
uniform vec3 uAdd; // added after the texture (the backdrops over the picture)
in vec2 vUv;
#endif
out vec4 fragColor;
void main() {
#if TEXTURED
    fragColor = uColor * textureGrad(uTexture, fract(vUv), dFdx(vUv), dFdy(vUv));
    fragColor.rgb += uAdd;
#else
    fragColor = uColor;
#endif
}
)";

// UI rectangles in drawable pixels (origin bottom-left). Variants by the defines TEXTURED
// (colour times texture), ADD (textured, then uAdd added: the backdrops over the item) and
// ROUNDED (corners of radius uRadius faded out). The plain textured variant is kept apart from
// ADD: a software rasteriser draws "texture times colour" on a fast path.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec2 uViewport;
uniform vec4 uRect;    // x, y, w, h
uniform vec4 uUvRect;  // u, v, du, dv
out vec2 vUv;
out vec2 vLocal;
void main() {
    vLocal = aCorner * uRect.zw;
    vUv = uUvRect.xy + aCorner * uUvRect.zw;
    gl_Position = vec4((uRect.xy + vLocal) / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform vec4 uColor;
#if ADD
uniform vec3 uAdd;
#endif
uniform vec2 uSize;
uniform float uRadius;
out vec4 fragColor;
void main() {
    vec4 color = uColor;
#if TEXTURED
    color *= texture(uTexture, vUv);
#if ADD
    color.rgb += uAdd;
#endif
#endif
#if ROUNDED
    vec2 q = abs(vLocal - uSize * 0.5) - (uSize * 0.5 - vec2(uRadius));
    float d = length(max(q, 0.0)) - uRadius;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
    fragColor = color;
}
)";

} // namespace ls::shaders
