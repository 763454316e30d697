#version 440
// A picture cropped to cover its item and cut to curved corners, with the
// corners' edges smoothed over one pixel.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec4 crop;
    float topRadius;
    float bottomRadius;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 halfSize = itemSize * 0.5;
    vec2 q = qt_TexCoord0 * itemSize - halfSize;
    float r = min(q.y < 0.0 ? topRadius : bottomRadius, min(halfSize.x, halfSize.y));
    vec2 d = abs(q) - (halfSize - vec2(r));
    float dist = length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
    float inside = clamp(0.5 - dist, 0.0, 1.0);
    fragColor = texture(source, crop.xy + qt_TexCoord0 * crop.zw) * (inside * qt_Opacity);
}
