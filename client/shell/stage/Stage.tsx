import { Fragment, useCallback, useEffect, useRef, useState } from 'react';
import type { MouseEvent } from 'react';
import { createPortal } from 'react-dom';
import { useAuth } from '../../core/auth/AuthContext';
import { Route } from '../../core/routes';
import { useTimedToast } from '../../core/toast/useTimedToast';
import { LoginScreen } from '../login/LoginScreen';
import type { LoginProgress } from '../login/loginProgress';
import { scenePalette } from '../theme/scenePalette';
import { applyAccent, chooseAccent, currentAccent } from '../theme/applyTheme';
import { focusCell, focusCellAfterArrival } from './arrival';
import { CoreCell } from './cell/CoreCell';
import { cellIdentity } from './cell/cellText';
import { CONTENT_ID, StageCell } from './cell/StageCell';
import { AssistantDrawer } from './drawer/AssistantDrawer';
import { assistantRequest } from './drawer/assistantRequest';
import type { AssistantRequest } from './drawer/assistantRequest';
import { introKind } from './entry/introKind';
import { useEntry } from './entry/useEntry';
import { HOME_KEY } from '../hub/catalogue';
import { CORRIDORS } from '../hub/corridors';
import type { CorridorId } from '../hub/corridors';
import type { HubTarget } from '../hub/hubTarget';
import { locationLabel, windowTitle } from '../hub/locationLabel';
import { backRoute, corridorRoute, stepRoute } from '../hub/moves';
import { StageHud } from './hud/StageHud';
import type { KeyAction } from './keys/stageKeys';
import { useStageKeys } from './keys/useStageKeys';
import { DIGIT_KEYS_KEY, OPENING_KEY, readSetting, writeSetting } from './settings/stageSettings';
import { useMotionSettings } from './settings/useMotionSettings';
import { HubSlots } from './slots/HubSlots';
import type { StageProps } from './stageProps';
import { useStudySummary } from './study/useStudySummary';
import { useStreamToasts } from './toasts/useStreamToasts';
import { useHubLocation } from './useHubLocation';
import { useStageScene } from './useStageScene';
import './stage.css';

const ASSISTANT_ARM: CorridorId = 'assistente';
const ARRIVAL_PREFIX = 'Você está em ';
const CLOSED_CORRIDOR_FADE = 0.12;
const STAGE_TOAST_MS = 4200;

interface DrawerState {
  open: boolean;
  mounted: boolean;
}
const DRAWER_GONE: DrawerState = { open: false, mounted: false };

/**
 * The full-window hub: the scene behind, the current shelf's cell in front, the corridors'
 * labels and ghosts hung around it, the login screen over it while signed out, and while inside
 * the keyboard, the assistant drawer, the toasts and the study summary the shelves need.
 */
export function Stage({ renderPage, modules, modulesError, adminAccess, home, overlay }: StageProps) {
  const auth = useAuth();
  const signedIn = auth.isAuthenticated;
  const hostRef = useRef<HTMLDivElement>(null);
  const { toast, say } = useTimedToast(STAGE_TOAST_MS);
  const motion = useMotionSettings(say);
  const { study, refreshStudy } = useStudySummary(signedIn && modules?.study === true);
  const { map, target, go } = useHubLocation(modules, adminAccess, study);
  const [arrival, setArrival] = useState('');
  const [drawer, setDrawer] = useState<DrawerState>(DRAWER_GONE);
  const [request, setRequest] = useState<AssistantRequest | null>(null);
  const [accent, setAccent] = useState(currentAccent);
  const [digitKeys, setDigitKeys] = useState(() => readSetting<boolean>(DIGIT_KEYS_KEY, true));
  const commandInput = useRef<HTMLTextAreaElement>(null);
  const latestMap = useRef(map);
  latestMap.current = map;

  const step = useCallback(
    (delta: 1 | -1) => {
      const route = stepRoute(target, map, delta);
      if (route !== null) go(route);
    },
    [target, map, go],
  );
  const goCorridor = useCallback(
    (arm: CorridorId) => {
      const route = corridorRoute(arm, map);
      if (route !== null) go(route);
    },
    [map, go],
  );
  const back = () => {
    const route = backRoute(target);
    if (route !== null) go(route);
  };

  const arrivalCleanup = useRef<() => void>(() => {});
  const scene = useStageScene(hostRef, {
    arrived: (reached: HubTarget) => {
      setArrival(`${ARRIVAL_PREFIX}${locationLabel(reached, latestMap.current)}`);
      arrivalCleanup.current();
      if (scene) arrivalCleanup.current = focusCellAfterArrival(scene.focusLayer);
    },
    step,
    entered: () => entry.onEntered(),
  });
  useEffect(() => () => arrivalCleanup.current(), []);
  const entry = useEntry(signedIn, scene);
  const inside = signedIn && entry.gate === 'closed';

  const sentTo = `${target.slot}|${target.index ?? ''}`;
  useEffect(() => {
    if (!scene || !inside) return;
    const first = entry.takeFirstFlight();
    scene.go(target, first);
    if (!first) return;
    const now = Date.now();
    const kind = introKind({
      moving: motion.moving,
      loginInProgress: entry.loginInProgress(),
      target,
      lastOpening: readSetting<number>(OPENING_KEY, 0),
      now,
    });
    entry.clearLogin();
    writeSetting(OPENING_KEY, now);
    scene.startIntro(kind);
    // Only a new slot or index sends the scene anywhere; the target object changes more often.
  }, [scene, inside, sentTo]);

  useEffect(() => {
    if (inside) document.title = windowTitle(locationLabel(target, map));
  }, [inside, target, map]);

  useEffect(() => {
    scene?.setMoving(motion.moving);
  }, [scene, motion.moving]);
  useEffect(() => {
    scene?.setVivid(motion.vivid);
  }, [scene, motion.vivid]);
  useEffect(() => {
    scene?.setAccent(scenePalette(applyAccent(accent)));
  }, [scene, accent]);
  useEffect(() => {
    scene?.setArmFade(CORRIDORS.map((corridor) => (map[corridor.id].length > 0 ? 1 : CLOSED_CORRIDOR_FADE)));
  }, [scene, map]);

  useEffect(() => {
    if (!inside || !target.blocked || modules === null) return;
    say(modulesError || `${target.blocked.title} não está disponível para a sua conta.`);
    window.location.hash = `/${HOME_KEY}`;
  }, [inside, target, modules, modulesError, say]);

  useEffect(() => {
    if (target.arm === ASSISTANT_ARM) setDrawer(DRAWER_GONE);
  }, [target.arm]);
  useEffect(() => {
    if (!signedIn) setDrawer(DRAWER_GONE);
  }, [signedIn]);

  useStreamToasts(say, study.tracks, inside);

  const askAssistant = useCallback(
    (title: string, message: string) => {
      const made = assistantRequest(title, message);
      if (!made) return;
      setRequest(made);
      if (target.arm !== ASSISTANT_ARM) setDrawer({ open: true, mounted: true });
    },
    [target.arm],
  );
  const options = {
    go,
    ask: (message: string) => askAssistant('', message),
    askAssistant: ({ title = '', message }: { title?: string; message: string }) => askAssistant(title, message),
    target,
    study,
    studyOn: modules?.study === true,
    refreshStudy,
    request,
    consumeRequest: () => setRequest(null),
  };

  const runKey = (action: KeyAction) => {
    switch (action.kind) {
      case 'focusCommand': {
        const field =
          target.arm === ASSISTANT_ARM
            ? scene?.focusLayer.querySelector<HTMLElement>('textarea')
            : commandInput.current;
        field?.focus();
        return;
      }
      case 'leaveField':
        if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
        return;
      case 'closeDrawer':
        setDrawer((current) => ({ ...current, open: false }));
        return;
      case 'backUnlessClaimed':
        back();
        return;
      case 'home':
        go(HOME_KEY);
        return;
      case 'corridor':
        goCorridor(action.arm);
        return;
      case 'step':
        step(action.delta);
    }
  };
  useStageKeys(inside, { target, drawerOpen: drawer.open, focusLayer: scene?.focusLayer ?? null, digitKeys, run: runKey });

  const onLoginProgress = (progress: LoginProgress) => {
    if (progress.phase === 'start') entry.onLoginStart();
    else if (progress.phase === 'fail') entry.onLoginFail();
    else entry.onLoginEnter(progress.panel);
  };

  const skipToContent = (event: MouseEvent) => {
    event.preventDefault();
    focusCell(scene?.focusLayer ?? null);
  };

  const classes = [
    'stage qv-tess',
    !motion.moving && 'is-still',
    motion.vivid && 'is-vivid',
    entry.capture === 'in' && 'is-entering',
    entry.capture === 'arrived' && 'is-arriving',
    inside ? 'is-inside' : 'is-outside',
    drawer.open && 'has-drawer',
  ]
    .filter(Boolean)
    .join(' ');

  const cell =
    target.kind === 'home' ? (
      <CoreCell>{home({ go, ask: options.ask })}</CoreCell>
    ) : (
      <StageCell
        target={target}
        map={map}
        onBack={back}
        page={<Fragment key={cellIdentity(target)}>{renderPage(target.key, { ...options, compact: false })}</Fragment>}
      />
    );

  return (
    <div className={classes} data-here={target.arm ?? 'nucleo'}>
      {inside && (
        <a className="skip-link" href={`#${CONTENT_ID}`} onClick={skipToContent}>
          Pular para o conteúdo
        </a>
      )}
      <div ref={hostRef} className="stage-scene" />
      {scene && inside && <HubSlots scene={scene} map={map} target={target} onGoCorridor={goCorridor} />}
      {scene && inside && createPortal(cell, scene.focusLayer)}
      {inside && (
        <>
          {overlay}
          <StageHud
            target={target}
            map={map}
            go={go}
            goCorridor={goCorridor}
            accent={accent}
            onChooseAccent={(id) => setAccent(chooseAccent(id))}
            motion={motion}
            digitKeys={digitKeys}
            onToggleDigitKeys={() => {
              writeSetting(DIGIT_KEYS_KEY, !digitKeys);
              setDigitKeys(!digitKeys);
            }}
            user={auth.user}
            onSignOut={auth.logout}
            onAsk={options.ask}
            drawer={
              target.arm === ASSISTANT_ARM
                ? null
                : { open: drawer.open, onToggle: () => setDrawer((current) => ({ open: !current.open, mounted: true })) }
            }
            commandInput={commandInput}
          />
          {drawer.mounted && (
            <AssistantDrawer
              open={drawer.open}
              target={target}
              page={renderPage(Route.assistant, { ...options, compact: true })}
              onClose={() => setDrawer((current) => ({ ...current, open: false }))}
              onCorridor={() => {
                setDrawer(DRAWER_GONE);
                go(Route.assistant);
              }}
            />
          )}
        </>
      )}
      {!inside && (
        <div className={`stage-gate${entry.gate === 'leaving' ? ' is-leaving' : ''}`} inert={entry.gate === 'leaving'}>
          <LoginScreen onProgress={onLoginProgress} leaving={entry.gate === 'leaving'} />
        </div>
      )}
      <p className="stage-live" aria-live="polite">
        {inside ? arrival : ''}
      </p>
      <p className="qv-hud toast" role="status">
        {toast}
      </p>
    </div>
  );
}
