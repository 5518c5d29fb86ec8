import { useState } from 'react';
import { useAuth } from '../../core/auth/AuthContext';
import { EventKind } from '../../core/stream/eventKinds';
import { useStreamEvents } from '../../core/stream/useStream';
import { modulesWithPages, PAGE_TABLE } from '../pages/pageTable';
import { MODULE_LABELS } from '../root/modules';
import type { ModuleName } from '../root/modules';
import type { StageProps } from '../stage/stageProps';
import { moduleStateText } from './moduleStateText';

const MODULE_NAMES: readonly ModuleName[] = ['study', 'projects'];

const MODULES_WITH_PAGES = modulesWithPages(PAGE_TABLE);

type SignedInHomeProps = Pick<StageProps, 'modules' | 'modulesError' | 'adminAccess'>;

/** The latest event the live stream brought; the HUD shows the stream's health. */
function LastStreamEvent() {
  const [lastEvent, setLastEvent] = useState<string | null>(null);
  useStreamEvents((event) => {
    if (event.event_type !== EventKind.sync) setLastEvent(`${event.event_type}.${event.event}`);
  });
  return lastEvent && <p className="muted">Último evento: {lastEvent}</p>;
}

/** The Núcleo's view until the daily guidance takes its place: the account's facts and the stream's latest event. */
export function SignedInHome({ modules, modulesError, adminAccess }: SignedInHomeProps) {
  const { user, logout } = useAuth();
  return (
    <main className="center-screen">
      <section className="n-card home-card" aria-labelledby="home-title">
        <p className="n-kicker">Dentro do tesseract</p>
        <h1 id="home-title">Olá, {user?.name || user?.email}</h1>
        {user?.name && <p className="muted">{user.email}</p>}
        <ul className="home-facts" aria-label="Módulos da conta">
          {MODULE_NAMES.map((module) => (
            <li key={module}>
              {MODULE_LABELS[module]}: {moduleStateText(module, modules, modulesError, MODULES_WITH_PAGES)}
            </li>
          ))}
          {adminAccess && <li>Console de administração liberado</li>}
        </ul>
        {modulesError && (
          <p className="form-error" role="alert">
            {modulesError}
          </p>
        )}
        <LastStreamEvent />
        <button type="button" className="n-btn" onClick={logout}>
          Sair
        </button>
      </section>
    </main>
  );
}
