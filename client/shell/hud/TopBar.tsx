import type { ReactNode } from 'react';
import { hashOf, Route } from '../../core/routes';
import type { StreamStatus } from '../../core/stream/streamEvent';
import { AccentSwatches } from './AccentSwatches';
import type { AccentOption } from './AccentSwatches';
import { AccountMenu } from './AccountMenu';
import type { AccountMenuProps } from './AccountMenu';
import { Breadcrumb } from './Breadcrumb';
import type { HudHub, HudShelfMap, HudTarget } from './hudTypes';
import { NotificationButton } from './NotificationButton';
import { StreamChip } from './StreamChip';

export interface TopBarProps {
  target: HudTarget;
  shelves: HudShelfMap;
  hub: HudHub;
  streamStatus: StreamStatus;
  /** The focus session's pill, when there is one. */
  focusPill?: ReactNode;
  accents: readonly AccentOption[];
  accent: string;
  onChooseAccent(id: string): void;
  /** Full immersion on. */
  vivid: boolean;
  onToggleVivid(): void;
  /** The scene moving. */
  moving: boolean;
  onToggleMotion(): void;
  digitKeys: boolean;
  onToggleDigitKeys(): void;
  user: AccountMenuProps['user'];
  onSignOut(): void;
}

const BRAND_LABEL = 'tevra, voltar ao Núcleo';
/**
 * The motion button keeps one name whatever the state, so that its pressed state alone says whether
 * the scene is paused; a name that followed the state ("Ativar…, pressed") would read the opposite.
 */
const MOTION_NAME = 'Pausar o movimento';
const MOTION_TITLE_STILL = 'Ativar o movimento';

/** The bar across the top of the hub: where the user is, the stream, and the window's settings. */
export function TopBar(props: TopBarProps) {
  const { vivid, moving } = props;
  return (
    <header className="qv-hud topbar">
      <a className="topbar-brand" href={hashOf(Route.home)} aria-label={BRAND_LABEL}>
        <span className="qv-brand is-compact">tevra</span>
      </a>
      <Breadcrumb target={props.target} shelves={props.shelves} hub={props.hub} />
      <StreamChip status={props.streamStatus} />
      <div className="topbar-right">
        {props.focusPill}
        <AccentSwatches accents={props.accents} current={props.accent} onChoose={props.onChooseAccent} hideOnSmallScreens />
        <button
          type="button"
          className={vivid ? 'hud-btn is-on' : 'hud-btn'}
          aria-pressed={vivid}
          title={vivid ? 'Imersão plena · clique para suavizar' : 'Imersão suave · clique para a plena'}
          onClick={props.onToggleVivid}
        >
          <span aria-hidden="true">◐</span>
          <span className="hide-sm">{vivid ? 'Plena' : 'Suave'}</span>
        </button>
        <button
          type="button"
          className={moving ? 'hud-btn square' : 'hud-btn square is-on'}
          aria-pressed={!moving}
          aria-label={MOTION_NAME}
          title={moving ? MOTION_NAME : MOTION_TITLE_STILL}
          onClick={props.onToggleMotion}
        >
          {moving ? '❚❚' : '▶'}
        </button>
        <NotificationButton />
        <AccountMenu
          user={props.user}
          onSignOut={props.onSignOut}
          accents={props.accents}
          accent={props.accent}
          onChooseAccent={props.onChooseAccent}
          digitKeys={props.digitKeys}
          onToggleDigitKeys={props.onToggleDigitKeys}
        />
      </div>
    </header>
  );
}
