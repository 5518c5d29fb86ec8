/** Renderer names of rasterisers that run on the CPU. */
const SOFTWARE = /swiftshader|llvmpipe|softpipe|software/i;

/** Whether a WebGL context draws on the CPU, as far as the browser tells (false when it hides its renderer). */
export function isSoftwareRenderer(gl: WebGLRenderingContext | WebGL2RenderingContext): boolean {
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  const name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  return typeof name === 'string' && SOFTWARE.test(name);
}
