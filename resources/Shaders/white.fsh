// The white silhouette: the sprite's shape in white, its coverage being the texture's alpha times
// the vertex alpha times "opacity" (0..1). Output is premultiplied.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_uv;

uniform sampler2D u_texture;
uniform float opacity;

void main() {
    float alpha = texture2D(u_texture, v_uv).a * v_color.a * opacity;
    gl_FragColor = vec4(alpha, alpha, alpha, alpha);
}
