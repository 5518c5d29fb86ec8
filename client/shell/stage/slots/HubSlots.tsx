import { createPortal } from 'react-dom';
import type { TesseractScene } from '../../scene/TesseractScene';
import { roomOf } from '../../hub/catalogue';
import type { Shelf } from '../../hub/catalogue';
import { CORRIDOR_MOUTHS, CORRIDORS, corridorOf } from '../../hub/corridors';
import type { Corridor, CorridorId, Vec3 } from '../../hub/corridors';
import { corridorOrientation, IDENTITY, shelfPosition } from '../../hub/geometry';
import type { HubTarget } from '../../hub/hubTarget';
import type { ShelfMap } from '../../hub/shelfMap';
import { GhostCard } from './GhostCard';
import { mouthLine } from './slotTexts';
import { useSlot } from './useSlot';

const ROOM_GHOST_LINES = 7;

interface MouthProps {
  scene: TesseractScene;
  corridor: Corridor;
  position: Vec3;
  shelves: readonly Shelf[];
  onGo: (arm: CorridorId) => void;
}

function Mouth({ scene, corridor, position, shelves, onGo }: MouthProps) {
  const closed = shelves.length === 0;
  const element = useSlot(scene, `mouth/${corridor.id}`, {
    role: 'label',
    arm: corridor.id,
    position,
    quaternion: IDENTITY,
    className: `slot-mouth arm-${corridor.id}${closed ? ' is-closed' : ''}`,
  });
  if (!element) return null;
  // The name is the visible text, so a user who says what they see reaches it; where the corridor lies is added unseen.
  return createPortal(
    <button type="button" className="mouth" disabled={closed} onClick={() => onGo(corridor.id)}>
      <kbd className="mouth-key" aria-hidden="true">
        {corridor.keyCap}
      </kbd>
      <span className="mouth-label">{corridor.label}</span>
      <span className="mouth-line">{mouthLine(shelves)}</span>
      <span className="sr-only">, {corridor.where}</span>
    </button>,
    element,
  );
}

interface ShelfGhostProps {
  scene: TesseractScene;
  corridor: Corridor;
  shelf: Shelf;
  index: number;
  count: number;
  position: Vec3;
}

function ShelfGhost({ scene, corridor, shelf, index, count, position }: ShelfGhostProps) {
  const element = useSlot(scene, `shelf/${shelf.key}`, {
    role: 'shelf',
    arm: corridor.id,
    index,
    position,
    quaternion: corridorOrientation(corridor),
    className: `slot-ghost arm-${corridor.id}`,
  });
  if (!element) return null;
  const eyebrow = `${corridor.label.toUpperCase()} · ${index + 1} DE ${count}`;
  return createPortal(<GhostCard eyebrow={eyebrow} title={shelf.title} hint={shelf.hint} />, element);
}

function RoomGhost({ scene, target }: { scene: TesseractScene; target: HubTarget }) {
  const corridor = corridorOf(target.arm as CorridorId);
  const room = roomOf(target.room ?? '');
  const element = useSlot(scene, target.slot, {
    role: 'room',
    arm: corridor.id,
    index: target.index ?? 0,
    position: target.position,
    quaternion: corridorOrientation(corridor),
    className: `slot-ghost slot-room arm-${corridor.id}`,
  });
  if (!element || !room) return null;
  const eyebrow = `${(target.shelf?.title ?? '').toUpperCase()} · ATRÁS DA ESTANTE`;
  return createPortal(<GhostCard eyebrow={eyebrow} title={room.title} hint={room.hint} lines={ROOM_GHOST_LINES} />, element);
}

interface HubSlotsProps {
  scene: TesseractScene;
  map: ShelfMap;
  target: HubTarget;
  onGoCorridor: (arm: CorridorId) => void;
}

/** Everything hung in the hub: the corridor mouths, a ghost per shelf, and the current room's ghost. */
export function HubSlots({ scene, map, target, onGoCorridor }: HubSlotsProps) {
  return (
    <>
      {CORRIDORS.map((corridor) => {
        const mouth = CORRIDOR_MOUTHS[corridor.id];
        return (
          mouth && (
            <Mouth
              key={corridor.id}
              scene={scene}
              corridor={corridor}
              position={mouth}
              shelves={map[corridor.id]}
              onGo={onGoCorridor}
            />
          )
        );
      })}
      {CORRIDORS.flatMap((corridor) =>
        map[corridor.id].map((shelf, index) => (
          <ShelfGhost
            key={shelf.key}
            scene={scene}
            corridor={corridor}
            shelf={shelf}
            index={index}
            count={map[corridor.id].length}
            position={shelfPosition(corridor, index)}
          />
        )),
      )}
      {target.kind === 'room' && <RoomGhost key={target.slot} scene={scene} target={target} />}
    </>
  );
}
