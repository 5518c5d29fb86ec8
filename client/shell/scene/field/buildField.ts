import {
  AdditiveBlending, BufferAttribute, BufferGeometry, CanvasTexture, DataTexture, Group, InstancedBufferAttribute,
  InstancedBufferGeometry, LinearFilter, LinearMipmapLinearFilter, Mesh, ShaderMaterial,
} from 'three';
import type { Texture } from 'three';
import type { CorridorId } from '../../hub/corridors';
import { drawGlyphAtlas } from './glyphAtlas';
import { createBackdropUniforms, createFieldUniforms } from './fieldUniforms';
import type { BackdropUniforms, FieldUniforms } from './fieldUniforms';
import { generateField } from './generateField';
import { spreadOrder } from './spreadOrder';
import { BACKDROP_FRAGMENT, BACKDROP_VERTEX } from './shaders/backdropShader';
import { DOT_FRAGMENT, DOT_VERTEX } from './shaders/dotShader';
import { GLYPH_FRAGMENT, GLYPH_VERTEX } from './shaders/glyphShader';
import { SEGMENT_FRAGMENT, SEGMENT_VERTEX } from './shaders/segmentShader';

export interface BuiltField {
  group: Group;
  uniforms: FieldUniforms;
  backdrop: BackdropUniforms;
  atlas: Texture;
  counts: { segments: number; dots: number; glyphs: number };
  /** Draws only this share (0..1) of the strands, dots and glyphs. */
  setShare(share: number): void;
  dispose(): void;
}

/** A unit quad for instancing: x along 0..1 (segments) or −1..1, y across −1..1. */
function quad(xFrom: number): BufferGeometry {
  const geometry = new InstancedBufferGeometry();
  geometry.setAttribute('position', new BufferAttribute(new Float32Array([xFrom, -1, 0, 1, -1, 0, xFrom, 1, 0, 1, 1, 0]), 3));
  geometry.setIndex([0, 1, 2, 2, 1, 3]);
  return geometry;
}

/** Fills the instance attributes in spread order, so that drawing a leading share thins the field evenly. */
function instanced(geometry: InstancedBufferGeometry, count: number, attributes: Record<string, [number, (i: number, out: number[]) => void]>) {
  const order = spreadOrder(count);
  for (const [name, [width, fill]] of Object.entries(attributes)) {
    const data = new Float32Array(count * width);
    const row: number[] = [];
    order.forEach((source, slot) => {
      row.length = 0;
      fill(source, row);
      data.set(row, slot * width);
    });
    geometry.setAttribute(name, new InstancedBufferAttribute(data, width));
  }
  geometry.instanceCount = count;
}

function glyphTexture(): Texture {
  const canvas = drawGlyphAtlas();
  if (!canvas) return new DataTexture(new Uint8Array(4), 1, 1);
  const texture = new CanvasTexture(canvas);
  texture.flipY = false;
  texture.generateMipmaps = true;
  texture.minFilter = LinearMipmapLinearFilter;
  texture.magFilter = LinearFilter;
  return texture;
}

function additive(vertexShader: string, fragmentShader: string, uniforms: FieldUniforms): ShaderMaterial {
  return new ShaderMaterial({
    vertexShader, fragmentShader, uniforms, blending: AdditiveBlending, transparent: true, depthTest: false, depthWrite: false,
  });
}

const flag = (value: boolean) => (value ? 1 : 0);

/**
 * Builds the strand field once into three instanced meshes (segments, dots, glyphs) over a
 * full-screen backdrop; afterwards only the shared uniforms change.
 */
export function buildField(density: Readonly<Partial<Record<CorridorId, number>>>, compact: boolean): BuiltField {
  const field = generateField(density, compact);
  const atlas = glyphTexture();
  const uniforms = createFieldUniforms(atlas);
  const backdrop = createBackdropUniforms();

  const segments = quad(0) as InstancedBufferGeometry;
  instanced(segments, field.segments.length, {
    aA: [3, (i, out) => out.push(...field.segments[i]!.a)],
    aB: [3, (i, out) => out.push(...field.segments[i]!.b)],
    aLook: [4, (i, out) => {
      const s = field.segments[i]!;
      out.push(s.halfWidth, s.intensity, s.tint, s.seed);
    }],
    aMeta: [4, (i, out) => {
      const s = field.segments[i]!;
      out.push(s.kind, s.corridor, flag(s.extra), flag(s.snap));
    }],
  });
  const dots = quad(-1) as InstancedBufferGeometry;
  instanced(dots, field.dots.length, {
    aPosition: [3, (i, out) => out.push(...field.dots[i]!.position)],
    aLook: [4, (i, out) => {
      const d = field.dots[i]!;
      out.push(d.sizePx, d.intensity, d.tint, d.seed);
    }],
    aSnap: [1, (i, out) => out.push(flag(field.dots[i]!.snap))],
  });
  const glyphs = quad(-1) as InstancedBufferGeometry;
  instanced(glyphs, field.glyphs.length, {
    aPosition: [3, (i, out) => out.push(...field.glyphs[i]!.position)],
    aDirection: [3, (i, out) => out.push(...field.glyphs[i]!.direction)],
    aLook: [4, (i, out) => {
      const g = field.glyphs[i]!;
      out.push(g.size, g.intensity, g.tint, g.strandSeed);
    }],
    aMeta: [4, (i, out) => {
      const g = field.glyphs[i]!;
      out.push(g.glyphSeed, g.corridor, flag(g.extra), flag(g.snap));
    }],
  });

  const backdropGeometry = new BufferGeometry();
  backdropGeometry.setAttribute('position', new BufferAttribute(new Float32Array([-1, -1, 0, 3, -1, 0, -1, 3, 0]), 3));
  const backdropMaterial = new ShaderMaterial({
    vertexShader: BACKDROP_VERTEX, fragmentShader: BACKDROP_FRAGMENT, uniforms: backdrop, depthTest: false, depthWrite: false,
  });

  const meshes = [
    new Mesh(backdropGeometry, backdropMaterial),
    new Mesh(segments, additive(SEGMENT_VERTEX, SEGMENT_FRAGMENT, uniforms)),
    new Mesh(dots, additive(DOT_VERTEX, DOT_FRAGMENT, uniforms)),
    new Mesh(glyphs, additive(GLYPH_VERTEX, GLYPH_FRAGMENT, uniforms)),
  ];
  const group = new Group();
  meshes.forEach((mesh, order) => {
    mesh.frustumCulled = false;
    mesh.renderOrder = order;
    group.add(mesh);
  });

  return {
    group,
    uniforms,
    backdrop,
    atlas,
    counts: { segments: field.segments.length, dots: field.dots.length, glyphs: field.glyphs.length },
    setShare(share) {
      for (const [geometry, count] of [[segments, field.segments.length], [dots, field.dots.length], [glyphs, field.glyphs.length]] as const) {
        geometry.instanceCount = Math.ceil(share * count);
      }
    },
    dispose() {
      for (const mesh of meshes) {
        mesh.geometry.dispose();
        (mesh.material as ShaderMaterial).dispose();
      }
      atlas.dispose();
    },
  };
}
