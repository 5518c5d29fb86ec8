import type { PerspectiveCamera, Quaternion, Vector3 } from 'three';
import type { ScreenRect } from '../TesseractScene';

/** The dive's progress as the overlay needs it. */
export interface FxDive {
  landed: boolean;
  read: number;
  plunge: number;
  compile: number;
}

/** What the scene tells the overlay every frame. */
export interface FxFrameState {
  rigPosition: Vector3;
  rigQuaternion: Quaternion;
  camera: PerspectiveCamera;
  moving: boolean;
  /** The focused panel's rectangle in CSS px, or null. */
  mask: ScreenRect | null;
  /** 0..1: how far the opening has come (1 when none runs). */
  intro: number;
  travel: number;
  vivid: number;
  sceneTime: number;
  timeScale: number;
  dive: FxDive | null;
}
