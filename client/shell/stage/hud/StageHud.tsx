import type { Ref } from 'react';
import type { SessionUser } from '../../../core/session/sessionRecord';
import { Route } from '../../../core/routes';
import { useStreamStatus } from '../../../core/stream/useStream';
import { CommandBar } from '../../hud/CommandBar';
import { Compass } from '../../hud/Compass';
import { FocusPill } from '../../hud/FocusPill';
import { Gauge } from '../../hud/Gauge';
import { KeyHints } from '../../hud/KeyHints';
import { TopBar } from '../../hud/TopBar';
import { ACCENTS } from '../../theme/themes';
import { ROOMS } from '../../hub/catalogue';
import { CORRIDORS, corridorOf } from '../../hub/corridors';
import type { CorridorId } from '../../hub/corridors';
import type { HubTarget } from '../../hub/hubTarget';
import type { ShelfMap } from '../../hub/shelfMap';
import type { MotionSettings } from '../settings/useMotionSettings';

const HUB = { corridors: CORRIDORS, rooms: ROOMS };

interface StageHudProps {
  target: HubTarget;
  map: ShelfMap;
  go: (route: string) => void;
  goCorridor: (arm: CorridorId) => void;
  accent: string;
  onChooseAccent: (id: string) => void;
  motion: MotionSettings;
  digitKeys: boolean;
  onToggleDigitKeys: () => void;
  user: SessionUser | null;
  onSignOut: () => void;
  onAsk: (text: string) => void;
  /** Null where the drawer is never shown. */
  drawer: { open: boolean; onToggle(): void } | null;
  commandInput: Ref<HTMLTextAreaElement>;
}

/** The HUD over the hub: top bar, compass, the corridor's shelves, the command bar and the key hints. */
export function StageHud(props: StageHudProps) {
  const { target, map, go, motion } = props;
  const streamStatus = useStreamStatus();
  const showCommand = target.kind !== 'room' && target.arm !== 'assistente';
  return (
    <>
      <TopBar
        target={target}
        shelves={map}
        hub={HUB}
        streamStatus={streamStatus}
        focusPill={<FocusPill />}
        accents={ACCENTS}
        accent={props.accent}
        onChooseAccent={props.onChooseAccent}
        vivid={motion.vivid}
        onToggleVivid={motion.toggleVivid}
        moving={motion.moving}
        onToggleMotion={motion.toggleMotion}
        digitKeys={props.digitKeys}
        onToggleDigitKeys={props.onToggleDigitKeys}
        user={props.user}
        onSignOut={props.onSignOut}
      />
      <Compass
        corridors={CORRIDORS}
        shelves={map}
        here={target.arm ?? null}
        onGo={(corridor) => (corridor === null ? go(Route.home) : props.goCorridor(corridor as CorridorId))}
      />
      {target.kind === 'shelf' && target.arm && (
        <Gauge corridorLabel={corridorOf(target.arm).label} shelves={map[target.arm]} index={target.index ?? 0} onGo={go} />
      )}
      {showCommand && <CommandBar onAsk={props.onAsk} drawer={props.drawer} inputRef={props.commandInput} />}
      <KeyHints target={target} shelves={map} />
    </>
  );
}
