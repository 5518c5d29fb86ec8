import { DOWNLOAD_PAGE } from './downloadPage';
import { useUpdateControl } from './useUpdateControl';

/** The update control inside the version footer. */
export function UpdateControlView() {
  const { view, control } = useUpdateControl();
  const version = view.version ?? '';

  if (view.state === 'confirm') {
    return (
      <div className="update-control" role="alert">
        <p>Salve seus rascunhos. O app será reiniciado.</p>
        <div className="update-actions">
          <button type="button" className="update-button" onClick={() => void control?.install()}>
            Instalar v{version} e reiniciar
          </button>
          <button type="button" className="update-button" onClick={() => control?.postpone()}>
            Agora não
          </button>
        </div>
      </div>
    );
  }

  if (view.state === 'available') {
    return (
      <div className="update-control">
        <button type="button" className="update-button" onClick={() => control?.askToConfirm()}>
          Atualizar para v{version}
        </button>
      </div>
    );
  }

  const label =
    view.state === 'checking'
      ? 'Buscando atualização...'
      : view.state === 'installing'
        ? 'Instalando atualização...'
        : 'Buscar atualização';
  return (
    <div className="update-control">
      <button
        type="button"
        className="update-button"
        disabled={view.state === 'checking' || view.state === 'installing'}
        onClick={() => void control?.check(true)}
      >
        {label}
      </button>
      {view.state === 'current' && <p role="status">Você está na versão mais recente.</p>}
      {view.state === 'error' && (
        <p role="alert">
          Não foi possível atualizar. Tente novamente ou{' '}
          <a href={DOWNLOAD_PAGE} target="_blank" rel="noreferrer">
            baixe no site
          </a>
          .
        </p>
      )}
    </div>
  );
}
