import { useState } from 'react';
import { cleanCardName } from '../../core/focus/cardText';
import type { FocusController } from '../../core/focus/focusController';
import { DEFAULT_PRESET_MINUTES, DURATION_PRESETS } from '../../core/focus/focusTexts';
import { FocusModal } from './FocusModal';
import { TaskHunt } from './TaskHunt';

const PRIME = '′';

/** Picks the task (from the list when none was given) and the duration, then starts the session. */
export function StartDialog({ focus }: { focus: FocusController }) {
  const { pickerCard: card, busy } = focus;
  const [minutes, setMinutes] = useState<number>(DEFAULT_PRESET_MINUTES);
  const [pickedFromList, setPickedFromList] = useState(false);
  const name = card ? cleanCardName(card.name || card.title || '') : '';

  const begin = (withGuidance: boolean) => {
    if (card) void focus.start(card, minutes, withGuidance);
  };

  return (
    <FocusModal label="Iniciar sessão de foco" busy={busy} onClose={focus.closePicker} className="focus-start">
      <p className="n-kicker">[ INICIAR FOCO ]</p>
      {name && <h2 className="focus-card-name">{name}</h2>}
      {card === null ? (
        <TaskHunt
          onPick={(task) => {
            setPickedFromList(true);
            focus.choosePickerCard(task);
          }}
        />
      ) : (
        <>
          {pickedFromList && (
            <button
              type="button"
              className="link-btn focus-back"
              disabled={busy}
              onClick={() => {
                setPickedFromList(false);
                focus.choosePickerCard(null);
              }}
            >
              ← escolher outra tarefa
            </button>
          )}
          <div className="focus-presets" role="group">
            {DURATION_PRESETS.map((preset) => (
              <button
                key={preset.minutes}
                type="button"
                className={preset.minutes === minutes ? 'focus-preset is-on' : 'focus-preset'}
                aria-pressed={preset.minutes === minutes}
                disabled={busy}
                onClick={() => setMinutes(preset.minutes)}
              >
                <span className="focus-preset-minutes">
                  {preset.minutes}
                  {PRIME}
                </span>{' '}
                <span className="focus-preset-label">{preset.label}</span>
              </button>
            ))}
          </div>
          <div className="focus-start-actions">
            <button type="button" className="n-btn n-btn-primary focus-start-button" disabled={busy} onClick={() => begin(false)}>
              Só o cronômetro
              <small>foco puro</small>
            </button>
            <button type="button" className="n-btn n-btn-outline focus-start-button" disabled={busy} onClick={() => begin(true)}>
              Com orientação
              <small>estudo guiado no Assistente</small>
            </button>
          </div>
          {busy && <p className="focus-busy" role="status">Iniciando Sessão de foco…</p>}
        </>
      )}
    </FocusModal>
  );
}
